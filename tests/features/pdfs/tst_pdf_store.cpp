/*
 * Drives the PDF store and library pages through a real widget tree while the fixture plays the
 * server, then judges them by the requests sent, the route reached and the texts shown. Each
 * scenario puts its canned replies into a fresh fixture, starts it, opens a page, acts with mouse
 * or keys and polls for the outcome. Replies have to be in place before the step that triggers
 * their load. Request counts are running totals for one fixture, so a later expected count
 * includes the earlier loads of that scenario.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "core/widgets/brand/author_link.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "features/pdfs/presentation/pages/pdf_library_page.h"
#include "features/pdfs/presentation/widgets/pdf_filter_sheet.h"
#include "features/pdfs/presentation/widgets/pdf_marketplace_tab.h"
#include "features/pdfs/presentation/widgets/pdf_my_library_tab.h"
#include "features/pdfs/presentation/widgets/pdf_store_blocs.h"
#include "pdf_store_fixture.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Clicks at half the card's width both across and down, which lands on the cover and not on the
// author link in the footer. On a card 200 wide that is (100, 100), while the link starts at 280
// or lower. A timeout leaves only this helper, so the caller still runs on with the failure
// recorded.
void tapCard(CatalogGridView *grid, int index)
{
    CatalogBookCard *card = nullptr;
    QTRY_VERIFY((card = grid->cardAt(index)) != nullptr && card->isVisible());
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
}

// Replaces what the field holds and submits with Return, since typing alone asks for nothing. The
// text goes in exactly as given, outer blanks included, which lets a caller check the trimming.
void search(PdfMarketplaceTab *tab, const QString &text)
{
    QLineEdit *field = tab->searchBar()->field();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Returns the sheet once it is visible. QTRY_VERIFY expands to a bare return on failure, which
// would not compile in a function returning a pointer, so it sits in a void lambda. After a
// timeout the failure is recorded and the last lookup result is still returned.
PdfFilterSheet *openSheet(PdfStoreFixture &f, PdfMarketplaceTab *tab)
{
    tab->openFilter();
    PdfFilterSheet *sheet = nullptr;
    [&] { QTRY_VERIFY((sheet = f.app->findChild<PdfFilterSheet *>()) != nullptr && sheet->isVisible()); }();
    return sheet;
}

// Closes nothing itself: it waits until a sheet that was already applied or dismissed has left the
// widget tree. Without this wait the next openSheet could find the old sheet, as its lookup goes
// by type alone.
void closeSheet(PdfStoreFixture &f)
{
    QTRY_VERIFY(f.app->findChild<PdfFilterSheet *>() == nullptr);
}

} // namespace

// QtTest runs each private slot as a test, and one with a partner ending in _data runs once per
// row of that table. Every scenario builds its own fixture, so none relies on what another left
// behind.
class TstPdfStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sends the standard writable locations to test directories, so a run leaves the user's own
    // settings and data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Search on Enter (blank sends none), the sheet's criteria and count.
    void marketplaceCriteria()
    {
        PdfStoreFixture f;
        f.setCatalog({pdfRow(5, "Fikir", false)});
        f.start();
        PdfsCatalogPage *page = f.openStore();
        PdfMarketplaceTab *tab = page->marketplace();
        // The load made by opening the store is number 1; the counts 2 to 5 below build on it, so
        // an added step that loads the catalogue shifts all later ones.
        QTRY_COMPARE(f.countOf("catalog"), 1);
        HttpRequest first = f.requestsOf("catalog").first();
        QCOMPARE(first.queryValue("page"), QStringLiteral("1"));
        QCOMPARE(first.queryValue("limit"), QStringLiteral("24"));
        QCOMPARE(first.queryValue("sort"), QStringLiteral("engagement"));
        QVERIFY(!first.hasQuery("search"));

        // Typing alone sends nothing; a blank search sends no text.
        QTest::keyClicks(tab->searchBar()->field(), "   ");
        QTest::qWait(50); // nothing to wait for: typing asks for nothing
        // A polling check would pass at once here, before a stray request had time to go out. The
        // pause lets the event loop run first, and then the count is compared once.
        QCOMPARE(f.countOf("catalog"), 1);
        QTest::keyClick(tab->searchBar()->field(), Qt::Key_Return);
        QTRY_COMPARE(f.countOf("catalog"), 2);
        QVERIFY(!f.requestsOf("catalog").last().hasQuery("search"));
        // The outer blanks are typed on purpose: the request must carry the trimmed "Fikir".
        search(tab, " Fikir ");
        QTRY_COMPARE(f.countOf("catalog"), 3);
        QCOMPARE(f.requestsOf("catalog").last().queryValue("search"), QStringLiteral("Fikir"));

        // A sheet closed without applying sends nothing.
        openSheet(f, tab);
        f.app->findChild<ModalBottomSheet *>()->close(false);
        closeSheet(f);
        QTest::qWait(50); // nothing to wait for: no request follows
        QCOMPARE(f.countOf("catalog"), 3);

        // A sort alone counts 1.
        PdfFilterSheet *sheet = openSheet(f, tab);
        chooseEntry(sheet->findChild<QWidget *>("pdfFilterSort")->findChild<QComboBox *>(), "downloads");
        QTest::mouseClick(sheet->findChild<QPushButton *>("pdfFilterApply"), Qt::LeftButton);
        QTRY_COMPARE(f.countOf("catalog"), 4);
        // Applying a sort keeps the search text already in force, while a category that was not
        // chosen is left out of the query.
        HttpRequest sorted = f.requestsOf("catalog").last();
        QCOMPARE(sorted.queryValue("sort"), QStringLiteral("downloads"));
        QCOMPARE(sorted.queryValue("search"), QStringLiteral("Fikir"));
        QVERIFY(!sorted.hasQuery("category"));
        // The badge counts the sheet's choices only: "Fikir" is still being searched, yet the
        // badge reads 1.
        QTRY_COMPARE(tab->searchBar()->badgeText(), QStringLiteral("1"));
        closeSheet(f);
        saveSnapshot(f.app.get(), QStringLiteral("pdf_marketplace_filtered"));

        // A category and "Clear all" then apply: nothing active.
        sheet = openSheet(f, tab);
        chooseEntry(sheet->findChild<QWidget *>("pdfFilterCategory")->findChild<QComboBox *>(), "Fiction");
        saveSnapshot(f.app.get(), QStringLiteral("pdf_filter_sheet"));
        // The sheet opens with the applied sort, so choosing only a category gives both values
        // before anything is applied. The extra parentheses keep the comma in the braces from
        // splitting the macro's arguments.
        QCOMPARE(sheet->currentCriteria(), (PdfCatalogCriteria{"Fiction", "downloads"}));
        // Clearing resets the choices inside the sheet and applying sends them, so the two clicks
        // together add one request. The sort returns to its default and is still sent; the
        // category disappears from the query.
        QTest::mouseClick(sheet->findChild<QPushButton *>("pdfFilterClearAll"), Qt::LeftButton);
        QTest::mouseClick(sheet->findChild<QPushButton *>("pdfFilterApply"), Qt::LeftButton);
        QTRY_COMPARE(f.countOf("catalog"), 5);
        HttpRequest cleared = f.requestsOf("catalog").last();
        QCOMPARE(cleared.queryValue("sort"), QStringLiteral("engagement"));
        QVERIFY(!cleared.hasQuery("category"));
        // With nothing active the badge text is empty, not "0".
        QTRY_COMPARE(tab->searchBar()->badgeText(), QString());
    }

    void aRetryRepeatsTheCriteria()
    {
        PdfStoreFixture f;
        f.replies.insert("catalog", HttpReply::json({{"success", false}, {"message", "Catalogue closed"}}));
        f.start();
        PdfMarketplaceTab *tab = f.openStore()->marketplace();
        search(tab, "Axum");
        QTRY_COMPARE(tab->body()->status(), BodyStatus::failure);
        QTRY_VERIFY(tab->body()->findChild<QLabel *>() != nullptr);
        // Taken after the failure shows, so the check below measures only what the retry click
        // adds.
        const int before = f.countOf("catalog");
        // The working reply has to replace the failing one before the click, or the retry would
        // fail again and no grid would appear.
        f.setCatalog({pdfRow(8, "Axum", true)});
        auto *retry = tab->body()->findChild<QPushButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(f.countOf("catalog"), before + 1);
        QCOMPARE(f.requestsOf("catalog").last().queryValue("search"), QStringLiteral("Axum"));
        QTRY_VERIFY(tab->grid());
    }

    // Ownership can come from the catalogue row's own flag or from the purchased list, and either
    // is enough for a premium PDF. A free one leaves the price slot empty in both cases and shows
    // "Free" in the corner.
    void cardsShowOwnedForPremiumOnly_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::addColumn<bool>("markedOwned");
        QTest::addColumn<bool>("bought");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("corner");
        QTest::newRow("free, in the purchased list") << false << false << true << ""
                                                     << "Free";
        QTest::newRow("free, marked owned") << false << true << false << ""
                                            << "Free";
        QTest::newRow("premium, marked owned") << true << true << false << "Owned"
                                               << "Premium";
        QTest::newRow("premium, bought") << true << false << true << "Owned"
                                         << "Premium";
        QTest::newRow("premium, not owned") << true << false << false << ""
                                            << "Premium";
    }
    void cardsShowOwnedForPremiumOnly()
    {
        QFETCH(bool, premium);
        QFETCH(bool, markedOwned);
        QFETCH(bool, bought);
        QFETCH(QString, price);
        QFETCH(QString, corner);
        PdfStoreFixture f;
        // The first card has a blank category and the second a real one, so the missing badge on
        // the first is not just a badge that never appears.
        f.setCatalog({pdfRow(4, "Fikir", premium, {{"owned", markedOwned}, {"category", "  "}}),
                      pdfRow(6, "Oromay", false, {{"category", "Fiction"}})});
        // The same id 4 ties the library entry to the catalogue card. In the "premium, bought" row
        // the catalogue says not owned, and this entry alone turns the price slot to "Owned".
        f.setLibrary(bought ? QJsonArray{pdfRow(4, "Fikir", premium)} : QJsonArray(), {});
        f.start();
        PdfMarketplaceTab *tab = f.openStore()->marketplace();
        QTRY_VERIFY(tab->grid());
        // The library request must have gone out before the price is judged; rows expecting an
        // empty price could otherwise pass before ownership was even asked for.
        QTRY_COMPARE(f.countOf("library"), 1);
        CatalogBookCard *card = nullptr;
        QTRY_VERIFY((card = tab->grid()->cardAt(0)) != nullptr);
        QTRY_COMPARE(card->shownPrice(), price);
        QCOMPARE(card->shownCornerBadge(), corner);
        // A blank category shows no badge.
        QCOMPARE(card->shownBadge(), QString());
        QTRY_VERIFY(tab->grid()->cardAt(1));
        QCOMPARE(tab->grid()->cardAt(1)->shownBadge(), QStringLiteral("Fiction"));
    }

    // An id leads to the author's own page; a name alone leads to the book list filtered by it,
    // with the space encoded as %20. A blank name hides the link even when id 31 is present.
    void theAuthorLineOpensTheAuthorsPage_data()
    {
        QTest::addColumn<QJsonObject>("author");
        QTest::addColumn<QString>("opens"); // empty: no link
        QTest::newRow("with the author's id")
            << QJsonObject{{"author", "Bealu Girma"}, {"author_id", 31}} << "/authors/31";
        QTest::newRow("without an id") << QJsonObject{{"author", "Bealu Girma"}} << "/books?author=Bealu%20Girma";
        QTest::newRow("blank") << QJsonObject{{"author", "  "}, {"author_id", 31}} << "";
    }
    void theAuthorLineOpensTheAuthorsPage()
    {
        QFETCH(QJsonObject, author);
        QFETCH(QString, opens);
        PdfStoreFixture f;
        f.setCatalog({pdfRow(4, "Oromay", false, author)});
        f.start();
        PdfMarketplaceTab *tab = f.openStore()->marketplace();
        CatalogBookCard *card = nullptr;
        QTRY_VERIFY(tab->grid() && (card = tab->grid()->cardAt(0)) != nullptr && card->isVisible());
        auto *link = card->findChild<AuthorLink *>(QStringLiteral("pdfCardAuthor"));
        QVERIFY(link);
        if (opens.isEmpty()) {
            QVERIFY(!link->isVisible());
            return;
        }
        // A width above zero means the layout has run; before that the link's centre would be no
        // useful place to click.
        QTRY_VERIFY(link->isVisible() && link->width() > 0);
        QCOMPARE(link->linkText(), QStringLiteral("Bealu Girma"));
        // The link lies on the card's footer, under the cover.
        QVERIFY(link->geometry().top() >= card->width() * 7 / 5);
        // The click must be taken by the link and not by the card around it, which would open the
        // PDF instead.
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QTRY_COMPARE(f.router().location(), opens);
    }

    // The fixture starts signed out. The tapped PDF's route travels percent-encoded in the next
    // parameter: %2Fpdfs%2F5 stands for /pdfs/5.
    void aGuestTapGoesToSignInFirst()
    {
        PdfStoreFixture f(false);
        f.setCatalog({pdfRow(5, "Fikir", false)});
        f.start();
        PdfsCatalogPage *page = f.openStore();
        QTRY_VERIFY(page->marketplace()->grid());
        tapCard(page->marketplace()->grid(), 0);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fpdfs%2F5"));
    }

    void aGuestSeesTheSignInPromptAndSigningInReloads()
    {
        PdfStoreFixture f(false);
        f.replies.insert("library", HttpReply::json({{"success", false}, {"message", "Please sign in"}}, 401));
        f.start();
        PdfsCatalogPage *page = f.openStore();
        page->tabBar()->setCurrentIndex(PdfsCatalogPage::myLibraryTab);
        QTRY_COMPARE(f.countOf("library"), 1);
        QVERIFY(page->myLibrary()->showsSignInPrompt());

        // The replies are swapped before the login is submitted, because signing in by itself
        // triggers the second library load, with no tap on the tab.
        f.setLibrary({pdfRow(2, "Bought", true)}, {});
        f.uploads = {QJsonObject{{"resource_id", 30}, {"title", "Mine"}}};
        f.service.reply(QStringLiteral("/api/login.php"), {{"success", true},
                                                           {"token", "fresh"},
                                                           {"user", QJsonObject{{"user_id", 7},
                                                                                {"full_name", "Sample Reader"},
                                                                                {"phone", "0911223344"},
                                                                                {"needs_profile", false}}}});
        *f.signedIn = true;
        f.container->get<AuthBloc>()->add(AuthLoginSubmitted{"reader@kirubooks.test", "secret"});
        QTRY_COMPARE(f.countOf("library"), 2);
        QTRY_VERIFY(!page->myLibrary()->showsSignInPrompt());
        QTRY_COMPARE(page->myLibrary()->body()->status(), BodyStatus::content);
        QTRY_VERIFY(page->myLibrary()->findChild<QWidget *>("pdfUploadTile"));
        QCOMPARE(page->myLibrary()->findChildren<QWidget *>("pdfPurchasedTile").size(), 1);
    }

    // The numbers serve both as switches for the setup and as expected tile counts. The setup
    // builds at most one entry of each kind, so a row with 2 would need more than a new line here.
    void theUploadButtonNeedsAnEntry_data()
    {
        QTest::addColumn<int>("purchased");
        QTest::addColumn<int>("uploads");
        QTest::newRow("nothing") << 0 << 0;
        QTest::newRow("one bought") << 1 << 0;
        QTest::newRow("one upload") << 0 << 1;
    }
    void theUploadButtonNeedsAnEntry()
    {
        QFETCH(int, purchased);
        QFETCH(int, uploads);
        PdfStoreFixture f;
        // Free PDFs of the library never show in this tab.
        f.setLibrary(purchased ? QJsonArray{pdfRow(2, "Bought", true)} : QJsonArray(), {pdfRow(3, "Free one", false)});
        if (uploads)
            f.uploads = {QJsonObject{{"resource_id", 30}, {"title", "Mine"}}};
        f.start();
        PdfsCatalogPage *page = f.openStore();
        page->tabBar()->setCurrentIndex(PdfsCatalogPage::myLibraryTab);
        PdfMyLibraryTab *tab = page->myLibrary();
        // The uploads load once a library has loaded.
        const auto uploadLoads = [&f] {
            int count = 0;
            for (const HttpRequest &request : f.service.requestsTo(kAppPagesApi))
                count += request.queryValue("action") == QLatin1String("my_pdf") ? 1 : 0;
            return count;
        };
        QTRY_COMPARE(uploadLoads(), 1);
        // The library still holds one free PDF in this row, yet the tab counts as empty and offers
        // no upload button.
        if (!purchased && !uploads) {
            QTRY_COMPARE(tab->body()->status(), BodyStatus::empty);
            QVERIFY(!tab->findChild<QWidget *>("pdfUploadButton"));
            return;
        }
        QTRY_VERIFY(tab->findChild<QWidget *>("pdfUploadButton"));
        QCOMPARE(tab->findChildren<QWidget *>("pdfPurchasedTile").size(), purchased);
        QCOMPARE(tab->findChildren<QWidget *>("pdfUploadTile").size(), uploads);
        // The row's tag is part of the name, so the two rows that reach this point do not
        // overwrite each other's snapshot.
        saveSnapshot(f.app.get(), QStringLiteral("pdf_my_library_") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // The id may arrive as text: "31" becomes 31, while "abc" and a missing id both give no
    // target. A missing subtitle falls back to a fixed text.
    void uploadRowsReadTheirRawMap()
    {
        CatalogItemEntity noId;
        noId.raw = QJsonObject{{"title", "No id"}};
        CatalogItemEntity word;
        word.raw = QJsonObject{{"resource_id", "abc"}, {"title", "Word"}};
        CatalogItemEntity withId;
        withId.raw = QJsonObject{{"resource_id", "31"}, {"title", "Poems"}, {"subtitle", "Pending review"}};
        QCOMPARE(PdfMyLibraryTab::uploadTarget(noId), std::optional<int>());
        QCOMPARE(PdfMyLibraryTab::uploadTarget(word), std::optional<int>());
        QCOMPARE(PdfMyLibraryTab::uploadTarget(withId), std::optional<int>(31));
        QCOMPARE(PdfMyLibraryTab::uploadSubtitle(noId), QStringLiteral("Uploaded by you"));

        // In the tab: a row without an id is inert, one with an id opens it.
        PdfStoreFixture f;
        f.uploads = {noId.raw, withId.raw};
        f.start();
        PdfsCatalogPage *page = f.openStore();
        page->tabBar()->setCurrentIndex(PdfsCatalogPage::myLibraryTab);
        QList<QWidget *> tiles;
        // The assignment is repeated on each poll, so the list ends up holding the tiles of the
        // attempt that passed. They are then used in the order of the uploads: first the one
        // without an id, then id 31.
        QTRY_COMPARE((tiles = page->myLibrary()->findChildren<QWidget *>("pdfUploadTile")).size(), 2);
        pressShown(tiles.at(0)->findChild<QWidget *>("featureCard"));
        QTest::qWait(50); // nothing to wait for: an inert tap changes nothing
        QCOMPARE(f.router().location(), QStringLiteral("/pdfs"));
        pressShown(tiles.at(1)->findChild<QWidget *>("featureCard"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/pdfs/31"));
    }

    // Bought first, then free; the label follows the entry's own flag; the
    // width decides rows or cards without loading again.
    void theLibraryPage()
    {
        // The label helpers need no page. A default entity is not premium, so it takes the "Free"
        // subtitle.
        PdfResourceEntity premium;
        premium.isPremium = true;
        QCOMPARE(PdfLibraryPage::cardLabel(premium), QStringLiteral("Purchased"));
        QCOMPARE(PdfLibraryPage::rowSubtitle(PdfResourceEntity()), QStringLiteral("Free \u00B7 Download available"));
        PdfStoreFixture f;
        // A free entry in the bought list still reads "Free".
        f.setLibrary({pdfRow(2, "Bought", true), pdfRow(9, "Gift", false)}, {pdfRow(3, "Open", false)});
        f.start();
        auto *page = f.open<PdfLibraryPage>(QStringLiteral("/pdfs/library"));
        QTRY_VERIFY(page->grid());
        CatalogGridView *grid = page->grid();
        // Two entries from the bought list and one from the free list make three cards, in that
        // order.
        QCOMPARE(grid->count(), 3);
        QTRY_VERIFY(grid->cardAt(2));
        QCOMPARE(grid->cardAt(0)->shownPrice(), QStringLiteral("Purchased"));
        QCOMPARE(grid->cardAt(1)->shownPrice(), QStringLiteral("Free"));
        QCOMPARE(grid->cardAt(2)->shownTitle(), QStringLiteral("Open"));
        // The store beneath the page loads a library of its own.
        const int loads = f.countOf("library");

        // The switch lies between 899 and 900: one pixel less gives rows and no grid, 900 brings
        // the cards back.
        f.app->resize(899, 800);
        QTRY_VERIFY(!page->grid());
        QTRY_COMPARE(page->findChildren<QWidget *>("pdfLibraryRow").size(), 3);
        saveSnapshot(f.app.get(), QStringLiteral("pdf_library_rows"));
        f.app->resize(900, 800);
        QTRY_VERIFY(page->grid());
        // The count is unchanged after both resizes, so the entries were laid out anew from what
        // was already loaded.
        QCOMPARE(f.countOf("library"), loads);

        // The grid is asked for again because it went away while the rows were shown; the pointer
        // taken earlier must not be used from here on.
        tapCard(page->grid(), 0);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/pdfs/2"));
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated meta-object code has to be
// included after it, or the program would not link.
KIRU_TEST_MAIN(TstPdfStore)
#include "tst_pdf_store.moc"
