/*
 * Opens the audio pages in a whole app fixture and checks what they show and which requests they
 * send: the marketplace, the user's library, the detail page and the list of the user's
 * submissions. A test puts canned JSON into the fixture's list, mine or detail reply, opens a path
 * through the router, waits for the page's status body to settle and then reads cards, labels and
 * request counts. The reply must be set before the page is opened, because opening it starts the
 * load; replacing it later affects the next request, which is how the retry tests work. Labels and
 * buttons are found by object name, so renaming one in a page breaks the lookup here.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "audio_app.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "features/audio/presentation/pages/audio_detail_page.h"
#include "features/audio/presentation/pages/audio_list_page.h"
#include "features/audio/presentation/pages/audio_marketplace_tab.h"
#include "features/audio/presentation/pages/audio_my_library_tab.h"
#include "features/audio/presentation/pages/my_audio_page.h"
#include "features/audio/presentation/widgets/audio_cards.h"
#include "features/audio/presentation/widgets/my_audio_list_view.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Author, narrator and category are JSON values rather than strings so that a record can carry
// null, which is what a default QJsonValue() is.
QJsonObject audioJson(int id, const QString &title, const QJsonValue &author, const QJsonValue &narrator,
                      const QJsonValue &category)
{
    return {{"audio_book_id", id},
            {"title", title},
            {"author_name", author},
            {"narrator", narrator},
            {"category", category}};
}

// Four audio books that between them show every look of a card.
QJsonArray fourAudioBooks()
{
    // 401 has both names, the narrator padded with spaces; 402 has only a narrator, 403 only an
    // author and a blank category, 404 neither name. The small "a" of "amharic letters" matters
    // for sorting: by plain character codes it would come after "Oromay".
    return {audioJson(401, "Oromay", "Bealu Girma", " Tigist Alemu ", "Fiction"),
            audioJson(402, "amharic letters", QJsonValue(), "Selam", "Education"),
            audioJson(403, "Beautiful Things", "Dinaw Mengestu", QJsonValue(), "   "),
            audioJson(404, "Aksum", QJsonValue(), QJsonValue(), "History")};
}

QJsonArray threeSubmissions()
{
    // The three differ in where the status stands: under "status", under "approval_status", or
    // nowhere. Both keys must be read for the second one to show "approved".
    return {QJsonObject{{"audio_book_id", 501}, {"title", "Poems"}, {"status", "pending"}},
            QJsonObject{{"audio_book_id", 502}, {"title", "Stories"}, {"approval_status", "approved"}},
            QJsonObject{{"audio_book_id", 503}, {"title", "Market Day"}}};
}

// Returns null when the page or its tab is not there, so callers check the result before using it.
AudioMarketplaceTab *openMarketplace(AudioAppFixture &f)
{
    auto *page = f.open<AudioListPage>("/audio");
    if (!page)
        return nullptr;
    AudioMarketplaceTab *tab = page->marketplaceTab();
    // The lambda takes the bare return that QTRY_VERIFY makes on failure, which this function
    // could not. The comparison relies on the order of the BodyStatus values: those above loading
    // count as settled.
    if (tab)
        [&] { QTRY_VERIFY(tab->statusBody()->status() > BodyStatus::loading); }();
    return tab;
}

// Reads the items the tab has left after filtering and sorting, in their order, not the cards. The
// result can therefore be checked before the grid has built its widgets.
QStringList shownTitles(const AudioMarketplaceTab *tab)
{
    QStringList titles;
    for (const AudioBookEntity &item : tab->visibleItems())
        titles << item.title;
    return titles;
}

QString labelText(QWidget *parent, const QString &name)
{
    auto *label = parent->findChild<QLabel *>(name);
    // The marker keeps a label that is missing apart from one that is there with an empty text.
    // Visibility is not looked at.
    return label ? label->text() : QStringLiteral("<none>");
}

// Records where a page asks to go, instead of going there.
struct ListenRecorder : AppNavigator {
    QStringList pushed;
    // go and pop leave no trace, so a page that used one of them instead of push would be caught
    // by the comparison with pushed.
    void go(QWidget *, const QString &) override {}
    void push(QWidget *, const QString &location) override { pushed << location; }
    // The page is handed over to the navigator; as this one shows nothing, it has to delete it or
    // the page would leak.
    void pushPage(QWidget *, QWidget *page) override { delete page; }
    void pop(QWidget *, const QVariant &) override {}
};

} // namespace

// A fixture made with false runs as a guest, for whom the library shows its sign-in text; made
// without an argument it has a user, whose audio is loaded.
class TestAudioPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the marketplace

    void theMarketplaceShowsEveryAudioBookAsACard()
    {
        AudioAppFixture f(false);
        f.list = HttpReply::json({{"success", true}, {"books", fourAudioBooks()}});
        AudioMarketplaceTab *tab = openMarketplace(f);
        QVERIFY(tab);
        // cardAt gives nothing usable until the card is built. Waiting for index 3, the last of
        // four, comes before the loop that reads them all.
        QTRY_VERIFY(tab->grid() && tab->grid()->cardAt(3));
        saveSnapshot(f.app.get(), "audio_list");
        QStringList subtitles;
        QStringList badges;
        for (int i = 0; i < 4; ++i) {
            const CatalogCardData &data = tab->grid()->cardAt(i)->data();
            // A missing value and an empty one are told apart here. Book 404 has neither author
            // nor narrator and still has a subtitle, the empty text, while the blank category of
            // 403 gives no badge at all.
            subtitles << data.subtitle.value_or("<none>");
            badges << data.badge.value_or("<none>");
            QCOMPARE(data.price, std::optional<QString>(QStringLiteral("Audio")));
        }
        // The parts are trimmed and joined by a middle dot only when both exist: " Tigist Alemu "
        // loses its spaces, and 402, without an author, starts directly with "Narrated by".
        QCOMPARE(subtitles, (QStringList{QStringLiteral("Bealu Girma \u00B7 Narrated by Tigist Alemu"),
                                         "Narrated by Selam", "Dinaw Mengestu", ""}));
        QCOMPARE(badges, (QStringList{"Fiction", "Education", "<none>", "History"}));
        QCOMPARE(f.requestsWith("list"), 1);
        // "My library" was never shown: nothing asked for the user's audio.
        QCOMPARE(f.requestsWith("my"), 0);

        // Index 2 is the third record, so the detail page must open with the id 403.
        QTest::mouseClick(tab->grid()->cardAt(2), Qt::LeftButton);
        auto *detail = f.waitForPage<AudioDetailPage>();
        QVERIFY(detail);
        QCOMPARE(detail->id(), 403);
    }

    // The queries are parts of words in another case than the data, such as "TIGIST" for the
    // narrator " Tigist Alemu ", so a match shows that the search ignores case and accepts a part
    // of the text.
    void theMarketplaceSearchesFiltersAndSorts_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QStringList>("titles"); // empty: "No audio books match your filters"
        ListFilter narrator;
        narrator.query = QStringLiteral("TIGIST");
        QTest::newRow("search reads the narrator") << narrator << QStringList{"Oromay"};
        ListFilter category;
        category.query = QStringLiteral("histor");
        QTest::newRow("search reads the category") << category << QStringList{"Aksum"};
        ListFilter author;
        author.query = QStringLiteral("dinaw");
        QTest::newRow("search reads the author") << author << QStringList{"Beautiful Things"};
        ListFilter blank;
        // Spaces alone count as no search: all four books stay, in the order the server sent them.
        blank.query = QStringLiteral("   ");
        QTest::newRow("blank search") << blank << QStringList{"Oromay", "amharic letters", "Beautiful Things", "Aksum"};
        ListFilter chosen;
        chosen.category = QStringLiteral("Fiction");
        QTest::newRow("category") << chosen << QStringList{"Oromay"};
        ListFilter titles;
        titles.sort = ListSortOption::titleAz;
        // Compared without case, "amharic letters" stands second, between "Aksum" and "Beautiful
        // Things". A case-sensitive sort would put it last.
        QTest::newRow("A-Z ignores case")
            << titles << QStringList{"Aksum", "amharic letters", "Beautiful Things", "Oromay"};
        ListFilter none;
        none.query = QStringLiteral("zzz");
        QTest::newRow("nothing matches") << none << QStringList{};
    }
    void theMarketplaceSearchesFiltersAndSorts()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QStringList, titles);
        AudioAppFixture f(false);
        f.list = HttpReply::json({{"success", true}, {"books", fourAudioBooks()}});
        AudioMarketplaceTab *tab = openMarketplace(f);
        QVERIFY(tab);
        // The filter is set once the list has loaded, and the titles are compared right after it
        // without waiting: filtering works at once on the items already there.
        tab->scaffold()->setFilter(filter);
        QCOMPARE(shownTitles(tab), titles);
        // The text must blame the filters here, because there are books that they hide. Otherwise
        // the last expected card is awaited, which shows that the grid followed the filtered list.
        if (titles.isEmpty())
            QCOMPARE(audioEmptyText(tab->statusBody()), QStringLiteral("No audio books match your filters"));
        else
            QTRY_VERIFY(tab->grid() && tab->grid()->cardAt(int(titles.size()) - 1));
    }

    // Walks one tab through empty, failure and content. No list reply is set at first, so the tab
    // starts with what the fixture answers by default.
    void anEmptyOrFailedMarketplaceShowsItsView()
    {
        AudioAppFixture f(false);
        AudioMarketplaceTab *tab = openMarketplace(f);
        QVERIFY(tab);
        ListFilter filter;
        filter.query = QStringLiteral("zzz");
        tab->scaffold()->setFilter(filter);
        // The filter is active, but there was nothing to hide, so the plain text for an empty list
        // is expected and not the one about filters.
        QCOMPARE(audioEmptyText(tab->statusBody()), QStringLiteral("No audio books yet"));
        tab->scaffold()->setFilter(ListFilter());

        f.list = HttpReply::json({{"success", false}, {"message", "Audio is resting"}});
        // F5 loads again and meets the refusal set just above; the server's own message is then
        // shown.
        QTest::keyClick(tab, Qt::Key_F5);
        QTRY_COMPARE(tab->statusBody()->status(), BodyStatus::failure);
        QCOMPARE(audioErrorText(tab->statusBody()), QStringLiteral("Audio is resting"));
        f.list = HttpReply::json({{"success", true}, {"books", fourAudioBooks()}});
        // The cast gives null for any other kind of view, so the failure status has to be
        // confirmed before the button is looked up.
        qobject_cast<ErrorView *>(tab->statusBody()->view())->findChild<QPushButton *>()->click();
        QTRY_VERIFY(tab->grid());
        // One request for opening, one for F5 and one for the retry; the two filter changes add
        // none.
        QCOMPARE(f.requestsWith("list"), 3);
    }

    // ---- the page frame and "My library"

    void theFirstTabIsKeptInRange_data()
    {
        // There are two tabs, 0 and 1. A number beyond them is brought to the nearest end: 5
        // becomes 1 and -1 becomes 0.
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("shown");
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("1") << 1 << 1;
    }
    void theFirstTabIsKeptInRange()
    {
        QFETCH(int, asked);
        QFETCH(int, shown);
        AudioAppFixture f(false);
        AudioListPage page(false, asked);
        QCOMPARE(page.currentTab(), shown);
        // Only the tab on show is built; the other one is null until it is needed. That is why
        // opening the marketplace sends no request for the user's audio.
        QCOMPARE(page.marketplaceTab() != nullptr, shown == 0);
        QCOMPARE(page.libraryTab() != nullptr, shown == 1);
    }

    void aGuestsLibraryAsksToSignInAndSendsNothing()
    {
        AudioAppFixture f(false);
        auto *page = f.open<AudioListPage>("/audio/library");
        QVERIFY(page);
        QCOMPARE(page->currentTab(), 1);
        QVERIFY(!page->marketplaceTab());
        QCOMPARE(labelText(page, "audioLibrarySignInText"), QStringLiteral("Sign in to see your audio library"));
        // A guest gets no list view at all, only the sign-in text, so there is nothing that could
        // start a load.
        QVERIFY(!page->libraryTab()->listView());
        QTest::qWait(50); // nothing is to come: a request would have been sent by now
        // "/audio" stands beneath and loads its marketplace; the user's audio
        // is never asked for.
        QCOMPARE(f.requestsWith("my"), 0);
        page->findChild<QPushButton *>("audioLibrarySignIn")->click();
        QTRY_VERIFY(f.router().location().startsWith("/login"));
        // The login address carries the way back to the library, percent-encoded: %2F is the slash
        // of "audio/library".
        QVERIFY(f.router().location().contains("audio%2Flibrary"));
    }

    // 899 and 900 stand on either side of the width at which the tiles give way to a grid.
    void theLibraryShowsTilesOrAGridByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("grid");
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void theLibraryShowsTilesOrAGridByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, grid);
        AudioAppFixture f;
        f.mine = HttpReply::json({{"success", true}, {"books", threeSubmissions()}});
        // The window is resized before the page opens, so the list meets the tested width from its
        // first layout.
        f.app->resize(width, 800);
        auto *page = f.open<AudioListPage>("/audio/library");
        QVERIFY(page);
        MyAudioListView *list = nullptr;
        // The list view may not exist yet, so it is fetched again at each poll and its status read
        // only when it is there.
        QTRY_VERIFY((list = page->libraryTab()->listView()) && list->statusBody()->status() == BodyStatus::content);
        QCOMPARE(list->showsGrid(), grid);
        QCOMPARE(f.requestsWith("my"), 1);
        if (grid) {
            auto *cards = qobject_cast<CatalogGridView *>(list->statusBody()->view());
            QVERIFY(cards);
            QTRY_VERIFY(cards->cardAt(2));
            // Card 1 is submission 502, whose status stands under "approval_status". Card 2 has no
            // status, and its subtitle is missing rather than empty.
            QCOMPARE(cards->cardAt(1)->data().subtitle, std::optional<QString>(QStringLiteral("approved")));
            QVERIFY(!cards->cardAt(2)->data().subtitle);
            return;
        }
        saveSnapshot(f.app.get(), "audio_library_narrow");
        QStringList lines;
        for (QLabel *label : list->findChildren<QLabel *>("myAudioTileStatus"))
            lines << label->text();
        // Only a status that is there gets its line in the library.
        QCOMPARE(lines, (QStringList{"pending", "approved"}));
    }

    void theBackArrowGoesToTheHub()
    {
        AudioAppFixture f(false);
        auto *page = f.open<AudioListPage>("/audio");
        QVERIFY(page);
        auto *back = page->findChild<QToolButton *>("appBarBack");
        // click() works on a hidden button too, so visibility is checked separately; without that
        // the test could pass with an arrow nobody can see.
        QVERIFY(back && back->isVisible());
        QCOMPARE(back->accessibleName(), QStringLiteral("Digitals"));
        back->click();
        QTRY_COMPARE(f.router().location(), QStringLiteral("/digitals"));
    }

    // ---- the detail

    void anAudioBookShowsItsFacts()
    {
        // The record says 999 while the path says 12. The two differ on purpose, to show which of
        // them a later request or link uses.
        AudioAppFixture f;
        f.detail = HttpReply::json({{"success", true},
                                    {"book", QJsonObject{{"audio_book_id", 999},
                                                         {"title", "Oromay"},
                                                         {"author_name", "Bealu Girma"},
                                                         {"author_id", 3},
                                                         {"narrator", "Tigist Alemu"},
                                                         {"duration", 630},
                                                         {"description", "Read in full."}}}});
        auto *page = f.open<AudioDetailPage>("/audio/12");
        QVERIFY(page);
        QTRY_VERIFY(page->content());
        saveSnapshot(f.app.get(), "audio_detail");
        QCOMPARE(labelText(page, "audioTitle"), QStringLiteral("Oromay"));
        QCOMPARE(labelText(page, "audioNarrator"), QStringLiteral("Narrator: Tigist Alemu"));
        // The number is shown as it came, without a unit or conversion.
        QCOMPARE(labelText(page, "audioDuration"), QStringLiteral("Duration: 630"));
        QCOMPARE(labelText(page, "audioDescription"), QStringLiteral("Read in full."));
        QVERIFY(page->findChild<AuthorLink *>("audioAuthor")->isVisible());
        QCOMPARE(f.service.last(kAudioPagesApi).queryValue("id"), QStringLiteral("12"));

        // "Listen" uses the path's id, not the record's.
        auto navigator = std::make_shared<ListenRecorder>();
        // The recorder is in place only for the click and is taken out before the comparison. A
        // failing QCOMPARE leaves the test at once, and the recorder would then stay installed for
        // the tests after it. The local shared pointer keeps it alive, so pushed can still be
        // read.
        setAppNavigator(navigator);
        page->findChild<QPushButton *>("audioListen")->click();
        setAppNavigator(nullptr);
        QCOMPARE(navigator->pushed, QStringList{"/audio/12/listen"});
    }

    // Covers the ways a fact can be missing: the author is only spaces, the narrator is empty, and
    // duration and description are not in the record at all.
    void missingFactsAreLeftOut()
    {
        AudioAppFixture f;
        f.detail = HttpReply::json(
            {{"success", true},
             {"book", QJsonObject{{"audio_book_id", 12}, {"title", "Bare"}, {"author_name", "  "}, {"narrator", ""}}}});
        auto *page = f.open<AudioDetailPage>("/audio/12");
        QVERIFY(page);
        QTRY_VERIFY(page->content());
        QCOMPARE(labelText(page, "audioNarrator"), QStringLiteral("<none>"));
        QCOMPARE(labelText(page, "audioDuration"), QStringLiteral("<none>"));
        QCOMPARE(labelText(page, "audioDescription"), QStringLiteral("<none>"));
        // The author link exists even without an author and is merely hidden, so it is checked by
        // visibility; the other facts have no label at all.
        QVERIFY(!page->findChild<AuthorLink *>("audioAuthor")->isVisible());
        QVERIFY(page->findChild<QPushButton *>("audioListen")->isVisible());
    }

    void aWordForAnIdShowsTheRefusalAndRetries()
    {
        AudioAppFixture f;
        f.detail = HttpReply::json({{"success", false}, {"message", "Invalid audio book"}});
        auto *page = f.open<AudioDetailPage>("/audio/abc");
        QVERIFY(page);
        // A path part that is no number becomes the id 0. The page still asks the server, with
        // id=0, and shows the refusal that comes back instead of judging the id itself.
        QCOMPARE(page->id(), 0);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        QCOMPARE(audioErrorText(page->statusBody()), QStringLiteral("Invalid audio book"));
        QCOMPARE(f.service.last(kAudioPagesApi).queryValue("id"), QStringLiteral("0"));

        // The new reply has to be set before the retry button is clicked. A title alone is enough
        // for the page to show its content.
        f.detail = HttpReply::json({{"success", true}, {"book", QJsonObject{{"title", "Found"}}}});
        qobject_cast<ErrorView *>(page->statusBody()->view())->findChild<QPushButton *>()->click();
        QTRY_VERIFY(page->content());
        QCOMPARE(labelText(page, "audioTitle"), QStringLiteral("Found"));
        QCOMPARE(f.requestsWith("detail"), 2);
    }

    // After "Listen": the related content of the path's id, stacked.
    void theRelatedContentOfThePathFollowsListen()
    {
        const QString connections = QStringLiteral("/api/content-connections.php");
        AudioAppFixture f;
        f.detail = HttpReply::json(
            {{"success", true}, {"book", QJsonObject{{"audio_book_id", 999}, {"title", "Oromay"}, {"duration", 630}}}});
        const QJsonArray posts{QJsonObject{{"post_id", 4}, {"title", "Listening notes"}, {"full_name", "Abe"}}};
        // Set before the page opens, like the detail reply, because the section sends its own
        // request to this second address.
        f.service.reply(connections,
                        {{"success", true}, {"sections", QJsonObject{{"posts", QJsonObject{{"items", posts}}}}}});
        auto *page = f.open<AudioDetailPage>("/audio/12");
        QVERIFY(page);
        QTRY_VERIFY(page->content());
        auto *related = page->content()->findChild<ConnectedContentSection *>();
        QVERIFY(related);
        QCOMPARE(related->options().layout, ConnectedContentLayout::stacked);
        QVERIFY(!related->options().showIdentity);
        QVERIFY(related->options().injectedReviews.isEmpty());
        auto *listen = page->findChild<QPushButton *>("audioListen");
        // Both points are mapped into the page's coordinates, since the widgets may have different
        // parents. The gap runs from the button's lower edge to the section's top: a button ending
        // at 340 needs the section to start at 364.
        const int gap = related->mapTo(page, QPoint()).y() - listen->mapTo(page, QPoint(0, listen->height())).y();
        QCOMPARE(gap, 24);
        // The heading appears only when the reply has been used, so the request count below is
        // final by then.
        QTRY_VERIFY(related->findChild<QLabel *>("connectedHeading_posts"));
        QCOMPARE(f.service.requestCount(connections), 1);
        const HttpRequest asked = f.service.last(connections);
        QCOMPARE(asked.queryValue("source_type"), QStringLiteral("audio"));
        // 12 is the id from the path; the record's 999 must not be sent.
        QCOMPARE(asked.queryValue("source_id"), QStringLiteral("12"));
        saveSnapshot(f.app.get(), "audio_detail_related");
    }

    // ---- my audio

    void mySubmissionsShowTheirRawStatus_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("899") << 899;
        QTest::newRow("900") << 900;
    }
    // Uses the same three submissions and the same widths as the library test, but on the page of
    // its own, where the third tile is treated differently.
    void mySubmissionsShowTheirRawStatus()
    {
        QFETCH(int, width);
        AudioAppFixture f;
        f.mine = HttpReply::json({{"success", true}, {"books", threeSubmissions()}});
        f.app->resize(width, 800);
        auto *page = f.open<MyAudioPage>("/audio/mine");
        QVERIFY(page);
        QTRY_COMPARE(page->listView()->statusBody()->status(), BodyStatus::content);
        QCOMPARE(page->listView()->showsGrid(), width >= 900);
        // The tile lines exist only in the narrow layout, so the wide row ends after the grid
        // check.
        if (width >= 900)
            return;
        saveSnapshot(f.app.get(), "my_audio_narrow");
        QStringList lines;
        for (QLabel *label : page->findChildren<QLabel *>("myAudioTileStatus"))
            lines << label->text();
        // Here every tile has its second line, empty without a status.
        QCOMPARE(lines, (QStringList{"pending", "approved", ""}));
    }

    void myAudioShowsTheRefusalAndRetries()
    {
        AudioAppFixture f;
        // The refusal comes without a message, so the page has to fall back on its own text.
        f.mine = HttpReply::json({{"success", false}});
        auto *page = f.open<MyAudioPage>("/audio/mine");
        QVERIFY(page);
        QTRY_COMPARE(page->listView()->statusBody()->status(), BodyStatus::failure);
        QCOMPARE(audioErrorText(page->listView()->statusBody()), QStringLiteral("Failed to load my audio"));
        f.mine = HttpReply::json({{"success", true}, {"books", QJsonArray()}});
        qobject_cast<ErrorView *>(page->listView()->statusBody()->view())->findChild<QPushButton *>()->click();
        // A successful reply with no books ends as empty, a status of its own, and not as content
        // with zero tiles.
        QTRY_COMPARE(page->listView()->statusBody()->status(), BodyStatus::empty);
        QCOMPARE(audioEmptyText(page->listView()->statusBody()), QStringLiteral("No audio books yet"));
        QCOMPARE(f.requestsWith("my"), 2);
    }
};

// Q_OBJECT is used in a class inside this source file, so moc's output is included below it, where
// the class is already known.
KIRU_TEST_MAIN(TestAudioPages)
#include "tst_audio_pages.moc"
