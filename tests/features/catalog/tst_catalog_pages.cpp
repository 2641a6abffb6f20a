/*
 * Opens catalog pages inside the whole app and checks what the user sees and what gets sent.
 * Answers are registered by action name before the page that asks for them is opened, because
 * opening it starts the load. The tests then tap, type and choose, and the QTRY macros run the
 * event loop until the page has caught up. The fixture also counts requests per action, which
 * tells a reload from a change made on the page alone. A few tests need no app and call static
 * functions or CatalogVisibleRows directly.
 */
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "author_storefront_fixture.h"
#include "catalog_app_fixture.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/catalog/catalog_listing_detail_page.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/pages/buyer_request_form_page.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/catalog/presentation/pages/my_deals_page.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kPagesApi = QStringLiteral("/api/app-pages-api.php");
const QString kPresaleApi = QStringLiteral("/api/presale-api.php");

QString emptyText(const CatalogAppListPage *page)
{
    // The bracketed texts name the state that was found instead, so a failed comparison tells more
    // than an empty string would. They also let the function be polled while the page is still
    // loading.
    if (page->statusBody()->status() != BodyStatus::empty)
        return QStringLiteral("<not empty>");
    auto *empty = qobject_cast<EmptyView *>(page->statusBody()->view());
    return empty ? empty->message() : QStringLiteral("<no empty view>");
}

void typeSearch(CatalogAppListPage *page, const QString &text)
{
    // Replaces the whole text in one step, so the page sees one change and not one for each key.
    page->scaffold()->searchBar()->findChild<QLineEdit *>()->setText(text);
}

void tapCard(CatalogGridView *grid, int index)
{
    CatalogBookCard *card = nullptr;
    // Waits because a grid can exist before its cards do. A failure here leaves only this helper,
    // so the calling test goes on to its next check.
    QTRY_VERIFY((card = grid->cardAt(index)) != nullptr && card->isVisible());
    // Half the width serves for both coordinates, so the tap lands in the middle of the square at
    // the card's top, whatever the card's height.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
}

QJsonObject request(int buyerId, const char *title, QJsonObject extra = {})
{
    // The request id comes from the buyer's: buyer 5 gives request 105. The two differ, so a test
    // can tell which one a link used.
    QJsonObject row{{"request_id", buyerId + 100}, {"title", title},        {"author_name", "Haddis"},
                    {"buyer_id", buyerId},         {"buyer_name", "Abebe"}, {"category", "Fiction"}};
    // insert replaces a key that is already there, so extra can change the standard fields as well
    // as add new ones.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

void choose(QComboBox *combo, const QString &value)
{
    // Looks up the entry's data, not its shown text.
    const int index = combo->findData(value);
    QVERIFY2(index >= 0, qPrintable(value));
    combo->setCurrentIndex(index);
    // Setting the index in code doesn't emit activated, which Qt keeps for choices made by the
    // user, so it is sent by hand for code that listens to it.
    Q_EMIT combo->activated(index);
}

QJsonObject deal(int id, const char *status, int bookId = 0)
{
    QJsonObject row{{"deal_id", id},
                    {"book_title", QStringLiteral("Book %1").arg(id)},
                    {"status", status},
                    {"seller_name", "Abebe"},
                    {"buyer_name", "Hana"}};
    // A deal without a book has no book_id key at all, rather than a 0.
    if (bookId)
        row.insert("book_id", bookId);
    return row;
}

} // namespace

// Every test builds its own fixture where it needs the app, so no page, answer or request count is
// shared between tests.
class TestCatalogPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Points QStandardPaths at test folders before any app starts, so the runs stay out of the
    // user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- the list page

    void searchNarrowsOnThePageAndEmptyTextsDiffer()
    {
        CatalogAppFixture f(false);
        f.rows(QStringLiteral("buyer_requests"),
               {request(5, "Oromay"), request(6, "Fikir Eske Mekabir"), request(7, "ትዝታ")});
        auto *page = f.open<BuyerRequestsPage>(QStringLiteral("/buyers"));
        QTRY_VERIFY(page->grid());
        QCOMPARE(page->grid()->count(), 3);
        // The action is the only entry in the query: no search text or filter is sent.
        QCOMPARE(f.lastOf(QStringLiteral("buyer_requests")).query.size(), 1);

        typeSearch(page, QStringLiteral("zzz"));
        // Read without waiting, so the rows have to be narrowed as soon as the text changes.
        QCOMPARE(emptyText(page), QStringLiteral("No results match your filters"));
        // Blanks around the text and its case don't matter, so this finds Oromay and nothing else.
        typeSearch(page, QStringLiteral(" ORO "));
        QTRY_VERIFY(page->grid());
        QCOMPARE(page->grid()->count(), 1);
        typeSearch(page, QString());
        QTRY_VERIFY(page->grid());
        QCOMPARE(page->grid()->count(), 3);
        // Still the one request from opening the page: searching and clearing worked on the rows
        // already loaded.
        QCOMPARE(f.actionCount(QStringLiteral("buyer_requests")), 1);

        // The sheet's criteria narrow the same rows.
        ListFilter filter;
        filter.category = QStringLiteral("history");
        page->scaffold()->setFilter(filter);
        QCOMPARE(emptyText(page), QStringLiteral("No results match your filters"));
        // The category is matched without regard to blanks or case too. All three rows carry
        // "Fiction" from request(), so all three come back.
        filter.category = QStringLiteral(" fiction ");
        page->scaffold()->setFilter(filter);
        QTRY_VERIFY(page->grid());
        QCOMPARE(page->grid()->count(), 3);
    }

    void noRowsShowTheConfiguredTextEvenWithAFilter()
    {
        CatalogAppFixture f;
        f.rows(QStringLiteral("my_pdf"), {});
        auto *page = f.open<MyPdfSellerPage>(QStringLiteral("/my-pdf"));
        QTRY_COMPARE(emptyText(page), QStringLiteral("No PDF uploads yet"));
        typeSearch(page, QStringLiteral("x"));
        // With no rows loaded the search isn't the reason for the empty page, so the text must not
        // change to the one about filters.
        QCOMPARE(emptyText(page), QStringLiteral("No PDF uploads yet"));
        QCOMPARE(page->scaffold()->sheetTitle(), QStringLiteral("Filter my pdf resources"));
    }

    void aFailedLoadRetriesWithTheSameQuery()
    {
        CatalogAppFixture f;
        int calls = 0;
        // Going to "/buyers/mine" builds "/buyers" beneath it: only the own
        // list's requests count here.
        f.answers.insert(QStringLiteral("buyer_requests"), [&calls](const HttpRequest &sent) {
            if (sent.queryValue(QStringLiteral("mine")) != QLatin1String("1"))
                return HttpReply::json({{"success", true}, {"items", QJsonArray()}});
            // Only the first own-list request fails, so the second one, sent by the retry, brings
            // the row.
            return ++calls == 1 ? HttpReply::json({{"success", false}, {"error", "Database busy"}})
                                : HttpReply::json({{"success", true}, {"items", QJsonArray{request(7, "Oromay")}}});
        });
        auto *page = f.open<BuyerRequestsPage>(QStringLiteral("/buyers/mine"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        auto *error = qobject_cast<ErrorView *>(page->statusBody()->view());
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Database busy"));
        // The error view is searched by type, so this presses the button it finds there, which has
        // to be the retry.
        press(error->findChild<QPushButton *>());
        QTRY_VERIFY(page->grid());
        // The retry must keep mine=1, or it would load everybody's requests.
        QCOMPARE(f.lastOf(QStringLiteral("buyer_requests")).queryValue(QStringLiteral("mine")), QStringLiteral("1"));
        // One failed load and one retry. A higher count would mean the page also asked by itself.
        QCOMPARE(calls, 2);
    }

    void myPresalesShowCardsFromNineHundredPixels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("grid");
        // The two widths sit on either side of the limit: 899 still shows rows and 900 is the
        // first to show cards.
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void myPresalesShowCardsFromNineHundredPixels()
    {
        QFETCH(int, width);
        QFETCH(bool, grid);
        CatalogAppFixture f;
        f.rows(QStringLiteral("my_presales"),
               {QJsonObject{{"presale_id", 3}, {"title", "Market Day"}, {"status", "draft"}, {"is_rare", 1}},
                QJsonObject{{"presale_id", 4}, {"title", "Tej"}, {"status", "active"}}});
        // Sized before the page opens, so its first layout is already the one under test.
        f.app->resize(width, 800);
        auto *page = f.open<MyPresalesPage>(QStringLiteral("/my-presales"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        // The grid pointer is null while rows are shown, so it tells which layout is in use.
        QTRY_COMPARE(bool(page->grid()), grid);
        // Only one layout is filled at a time: no row tiles are left beside the grid.
        QCOMPARE(page->rowTiles().size(), grid ? 0 : 2);
        if (!grid) {
            // The first row has is_rare 1, and that is all its meta line says.
            auto *meta = page->rowTiles().first()->findChild<QLabel *>(QStringLiteral("catalogRowMeta"));
            QVERIFY(meta);
            QCOMPARE(meta->text(), QStringLiteral("Rare"));
        }
        // Crossing the width switches the layout.
        f.app->resize(grid ? 899 : 900, 800);
        // The same page object changes its layout, without being opened again.
        QTRY_COMPARE(bool(page->grid()), !grid);
    }

    void pdfRowsOpenTheirPdfOnlyWithAnId()
    {
        CatalogAppFixture f;
        // An id of 0 counts as no id, while the text "5" is as good as a number.
        f.rows(QStringLiteral("my_pdf"), {QJsonObject{{"resource_id", 0}, {"title", "No id"}},
                                          QJsonObject{{"resource_id", "5"}, {"title", "Grammar"}}});
        auto *page = f.open<MyPdfSellerPage>(QStringLiteral("/my-pdf"));
        QTRY_VERIFY(page->grid());
        tapCard(page->grid(), 0);
        // Nothing to wait for: an inert tap changes nothing.
        QTest::qWait(50);
        QCOMPARE(f.router().location(), QStringLiteral("/my-pdf"));
        tapCard(page->grid(), 1);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/pdfs/5"));
    }

    void cardPricesFallBackToTheirWord()
    {
        CatalogAppFixture f;
        // A price of 0 shows the word and not "ETB 0". The null price of the second row gives way
        // to its presale price.
        f.rows(QStringLiteral("presales"),
               {QJsonObject{{"presale_id", 1}, {"title", "Zero"}, {"price", 0}},
                QJsonObject{{"presale_id", 2}, {"title", "Text"}, {"price", QJsonValue()}, {"presale_price", "250"}}});
        // The first request has no maximum and shows its word. The second rounds 1499.99 to 1500.
        f.rows(QStringLiteral("buyer_requests"), {request(5, "No max"), request(6, "Max", {{"max_price", "1499.99"}})});
        auto *presales = f.open<PresalesCatalogPage>(QStringLiteral("/presales"));
        // Waits for the second card, since both cards are read right after.
        QTRY_VERIFY(presales->grid() && presales->grid()->cardAt(1));
        QCOMPARE(presales->grid()->cardAt(0)->shownPrice(), QStringLiteral("Presale"));
        QCOMPARE(presales->grid()->cardAt(1)->shownPrice(), QStringLiteral("ETB 250"));
        saveSnapshot(f.app.get(), QStringLiteral("catalog_presales"));

        auto *buyers = f.open<BuyerRequestsPage>(QStringLiteral("/buyers"));
        QTRY_VERIFY(buyers->grid() && buyers->grid()->cardAt(1));
        QCOMPARE(buyers->grid()->cardAt(0)->shownPrice(), QStringLiteral("Request"));
        QCOMPARE(buyers->grid()->cardAt(1)->shownPrice(), QStringLiteral("Max ETB 1500"));
        QCOMPARE(buyers->grid()->cardAt(1)->shownBadge(), QStringLiteral("Fiction"));
    }

    void presaleOrderRowsOpenTheirOrder()
    {
        CatalogAppFixture f;
        f.rows(QStringLiteral("my_presale_orders"),
               {QJsonObject{{"order_id", 7}, {"book_title", "Market Day"}, {"payment_status", "paid"}}});
        auto *page = f.open<MyPresaleOrdersPage>(QStringLiteral("/my-presale-orders"));
        QTRY_COMPARE(page->rowTiles().size(), 1);
        QVERIFY(!page->grid());
        // The tap goes to the card inside the tile, found by its object name, and not to the tile
        // itself.
        QTest::mouseClick(page->rowTiles().first()->findChild<QWidget *>(QStringLiteral("featureCard")),
                          Qt::LeftButton);
        // The order's page is pushed above the list and keeps its location.
        QTRY_COMPARE(f.router().currentPage()->objectName(), QStringLiteral("myPresaleOrderDetailPage"));
        QCOMPARE(f.router().location(), QStringLiteral("/my-presale-orders"));
    }

    void sortsReadPricesAndTitlesOfTheRows_data()
    {
        // The sort option travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("titles");
        // Newest keeps the rows in the order they came. For the price sorts the rows read as b 0,
        // A 50, c 20 and B2 10, so low to high gives b, B2, c, A.
        QTest::newRow("newest") << int(ListSortOption::newest) << QStringList{"b", "A", "c", "B2"};
        QTest::newRow("price low-high") << int(ListSortOption::priceLowHigh) << QStringList{"b", "B2", "c", "A"};
        QTest::newRow("price high-low") << int(ListSortOption::priceHighLow) << QStringList{"A", "c", "B2", "b"};
        // Case is ignored: b comes before B2, while a plain comparison of character codes would
        // put B2 first.
        QTest::newRow("title") << int(ListSortOption::titleAz) << QStringList{"A", "b", "B2", "c"};
    }
    void sortsReadPricesAndTitlesOfTheRows()
    {
        QFETCH(int, sort);
        QFETCH(QStringList, titles);
        // An unreadable price counts as 0; `max_price` stands in for a
        // missing price, `presale_price` for a null one.
        const QList<CatalogItemEntity> items{
            {QJsonObject{{"title", "b"}, {"price", "x"}, {"max_price", 99}}},
            {QJsonObject{{"title", "A"}, {"max_price", 50}}},
            {QJsonObject{{"title", "c"}, {"price", QJsonValue()}, {"presale_price", "20"}}},
            {QJsonObject{{"title", "B2"}, {"price", 10}}}};
        ListFilter filter;
        filter.sort = ListSortOption(sort);
        QStringList shown;
        // visible gives positions in items, not the rows themselves, so each one is looked up
        // again.
        for (int index : CatalogVisibleRows(items).visible(filter))
            shown.append(items.at(index).raw.value("title").toString());
        QCOMPARE(shown, titles);
    }

    // ---- buyer request detail

    void locationJoinsWhatIsPresent_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("location");
        QTest::newRow("neither") << QJsonObject{} << "";
        QTest::newRow("area only") << QJsonObject{{"location_area", "Bole"}} << "Bole";
        QTest::newRow("both") << QJsonObject{{"location_city", "Adama"}, {"location_area", "Bole"}} << "Adama · Bole";
        // An empty city is left out together with its separator, so the text doesn't start with a
        // dot.
        QTest::newRow("empty city") << QJsonObject{{"location_city", ""}, {"location_area", "Bole"}} << "Bole";
    }
    void locationJoinsWhatIsPresent()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QString, location);
        // Called without an app or a page. A request of somebody else comes with action widgets,
        // and as no page takes them over here, the test deletes them at the end.
        const CatalogListingDetail detail = BuyerRequestsPage::detailOf({request(0, "A", extra)}, false);
        QString shown;
        // A location that isn't listed and one that is empty both leave shown empty, so the
        // "neither" row accepts either.
        for (const auto &fact : CatalogListingDetailPage::shownFacts(detail.facts)) {
            if (fact.first == QLatin1String("Location"))
                shown = fact.second;
        }
        QCOMPARE(shown, location);
        qDeleteAll(detail.actions);
    }

    void onlyOtherPeoplesRequestsOfferActions_data()
    {
        QTest::addColumn<int>("buyerId");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("actions");
        // Without a buyer id there is nobody to write to, because the chat opens under that id.
        // Your own requests offer nothing either, whatever the id.
        QTest::newRow("buyer 0") << 0 << false << false;
        QTest::newRow("buyer 5") << 5 << false << true;
        QTest::newRow("mine") << 5 << true << false;
    }
    void onlyOtherPeoplesRequestsOfferActions()
    {
        QFETCH(int, buyerId);
        QFETCH(bool, mine);
        QFETCH(bool, actions);
        const CatalogListingDetail detail = BuyerRequestsPage::detailOf({request(buyerId, "A")}, mine);
        QCOMPARE(detail.actions.isEmpty(), !actions);
        QCOMPARE(detail.pageTitle, QStringLiteral("Buyer request"));
        qDeleteAll(detail.actions);
    }

    void aRequestOpensItsDetailWithItsFacts()
    {
        CatalogAppFixture f;
        f.rows(QStringLiteral("buyer_requests"),
               {request(5, "Oromay", {{"max_price", 800}, {"condition_preference", "like_new"}})});
        auto *page = f.open<BuyerRequestsPage>(QStringLiteral("/buyers"));
        QTRY_VERIFY(page->grid());
        tapCard(page->grid(), 0);
        CatalogListingDetailPage *detail = nullptr;
        // Waits for the router to make the detail the current page. The cast gives null as long as
        // the list is still in front.
        QTRY_VERIFY((detail = qobject_cast<CatalogListingDetailPage *>(f.router().currentPage())) != nullptr);
        QStringList values;
        for (QLabel *value : detail->findChildren<QLabel *>(QStringLiteral("detailFactValue")))
            values.append(value->text());
        // The list is exact: author, condition and buyer. The location is missing because the row
        // has none, and the maximum price isn't among these facts.
        QCOMPARE(values, (QStringList{"Haddis", "like_new", "Abebe"}));
        QVERIFY(detail->findChild<QPushButton *>(QStringLiteral("buyerRequestChat")));
        saveSnapshot(f.app.get(), QStringLiteral("catalog_buyer_request_detail"));
        press(detail->findChild<QPushButton *>(QStringLiteral("buyerRequestChat")));
        // The address carries the buyer's id 5 and not the request's id 105.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/messages/5"));
    }

    // ---- buyer request form

    void anUntouchedFormShowsItsErrorsAndAsksForTheAuthor()
    {
        CatalogAppFixture f;
        auto *page = f.open<BuyerRequestFormPage>(QStringLiteral("/buyers/create"));
        // Pressed with nothing filled in. The fields show their own errors, while the snack bar
        // asks for the author first.
        press(page->submitBar()->button());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Search and pick an author, or type the name"));
        QCOMPARE(page->titleField()->shownError(), QStringLiteral("Book title is required"));
        QCOMPARE(page->priceField()->shownError(), QStringLiteral("Enter an amount"));
        saveSnapshot(f.app.get(), QStringLiteral("catalog_buyer_request_form"));
        // Taken away before the next press, so that the waiting comparison can't read the old
        // text.
        hideCurrentSnackBar(f.app.get());

        // A typed name is enough: nothing is picked from the search, and the next press moves on
        // to the category.
        QTest::keyClicks(page->authorField()->lineEdit(), "Haddis");
        page->titleField()->setText(QStringLiteral("Oromay"));
        page->priceField()->setText(QStringLiteral("500"));
        press(page->submitBar()->button());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Choose a category"));
        hideCurrentSnackBar(f.app.get());

        choose(page->categoryField()->comboBox(), QStringLiteral("Fiction"));
        // A thousands separator isn't accepted. With author and category filled in, the field
        // error now decides the snack bar's text.
        page->priceField()->setText(QStringLiteral("1,000"));
        press(page->submitBar()->button());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Please fix the highlighted fields"));
        QCOMPARE(page->priceField()->shownError(), QStringLiteral("Enter a valid number"));
        // None of the three presses sent anything.
        QCOMPARE(f.actionCount(QStringLiteral("create_buyer_request")), 0);
    }

    // Every choice that differs from the form's start counts; choosing the
    // start value again makes the form clean again.
    void everyChangedChoiceMakesTheFormDirty()
    {
        CatalogAppFixture f;
        auto *page = f.open<BuyerRequestFormPage>(QStringLiteral("/buyers/create"));
        // The start city is read from the form, so the test holds if the default changes. It is
        // later looked up as entry data, which works only while that entry's data equals its text.
        const QString city = page->cityField()->comboBox()->currentText();
        QVERIFY(!page->guard()->isDirty());
        choose(page->cityField()->comboBox(), QStringLiteral("Adama"));
        QVERIFY(page->guard()->isDirty());
        choose(page->cityField()->comboBox(), city);
        QVERIFY(!page->guard()->isDirty());
        // Another field on its own is enough to make the form dirty again.
        choose(page->languageField()->comboBox(), QStringLiteral("Amharic"));
        QVERIFY(page->guard()->isDirty());
    }

    void postingSendsTheDefaultsAndClosesOnSuccess()
    {
        CatalogAppFixture f;
        f.rows(QStringLiteral("buyer_requests"), {});
        // The reply is held back for 300 ms, or the busy state could be over before the checks
        // below see it.
        f.answers.insert(QStringLiteral("create_buyer_request"), [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}});
            reply.delayMs = 300;
            return reply;
        });
        // The list is opened first, so that the form has a page to return to and the reload can be
        // counted.
        f.open<BuyerRequestsPage>(QStringLiteral("/buyers"));
        // The button is found by type alone, so another button found earlier in the scaffold would
        // break this step.
        press(f.find(QStringLiteral("filterableListScaffold"))->findChild<QPushButton *>());
        BuyerRequestFormPage *page = nullptr;
        // Waits for the form to be visible too, because the key presses below need a page that is
        // on screen.
        QTRY_VERIFY((page = f.page<BuyerRequestFormPage>()) != nullptr && page->isVisible());

        QTest::keyClicks(page->authorField()->lineEdit(), "Haddis");
        // The blanks around the title are there to be trimmed: the request below carries just
        // "Oromay".
        page->titleField()->setText(QStringLiteral("  Oromay "));
        page->priceField()->setText(QStringLiteral("500"));
        choose(page->categoryField()->comboBox(), QStringLiteral("Fiction"));
        press(page->submitBar()->button());

        // While it posts, the bar is busy and leaving asks.
        QTRY_VERIFY(page->submitBar()->isBusy());
        QCOMPARE(page->submitBar()->buttonText(), QStringLiteral("Posting…"));
        QVERIFY(page->guard()->isSaving());
        // The form closes by itself once the reply arrives, so page isn't used after this line.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/buyers"));

        const QJsonObject sent = f.lastOf(QStringLiteral("create_buyer_request")).json();
        QCOMPARE(sent.value("title").toString(), QStringLiteral("Oromay"));
        QCOMPARE(sent.value("author_name").toString(), QStringLiteral("Haddis"));
        QCOMPARE(sent.value("category").toString(), QStringLiteral("Fiction"));
        QCOMPARE(sent.value("max_price").toDouble(), 500.0);
        QCOMPARE(sent.value("location_city").toString(), QStringLiteral("Addis Ababa"));
        // Compared as a JSON value, because toString would give an empty text for a missing key as
        // well. The key has to be sent, even when empty.
        QCOMPARE(sent.value("location_area"), QJsonValue(QString()));
        QCOMPARE(sent.value("condition_preference").toString(), QStringLiteral("any"));
        QCOMPARE(sent.value("expires_days"), QJsonValue(30));
        QCOMPARE(sent.value("language").toString(), QStringLiteral("English"));
        QCOMPARE(sent.value("description"), QJsonValue(QString()));
        QCOMPARE(sent.value("is_negotiable"), QJsonValue(true));
        // Shown again after the post, the list asks again (quietly) so the
        // new request is on it.
        QTRY_COMPARE(f.actionCount(QStringLiteral("buyer_requests")), 2);
        // The reload runs behind the rows or the empty text, without putting the loading view
        // back.
        QVERIFY(f.page<BuyerRequestsPage>()->statusBody()->status() != BodyStatus::loading);
    }

    void aRefusedPostKeepsTheForm()
    {
        CatalogAppFixture f;
        f.answers.insert(QStringLiteral("create_buyer_request"), [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "You already asked for this book"}});
        });
        auto *page = f.open<BuyerRequestFormPage>(QStringLiteral("/buyers/create"));
        QTest::keyClicks(page->authorField()->lineEdit(), "Haddis");
        page->titleField()->setText(QStringLiteral("Oromay"));
        page->priceField()->setText(QStringLiteral("500"));
        page->notesField()->setText(QStringLiteral("First edition"));
        choose(page->categoryField()->comboBox(), QStringLiteral("Fiction"));
        press(page->submitBar()->button());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("You already asked for this book"));
        // The same page object is still there, so what the user typed can't have been lost to a
        // rebuild.
        QCOMPARE(f.page<BuyerRequestFormPage>(), page);
        // The bar has to be free again, or the user couldn't correct the form and post it once
        // more.
        QVERIFY(!page->submitBar()->isBusy());
        QCOMPARE(page->notesField()->text(), QStringLiteral("First edition"));
        QCOMPARE(page->titleField()->text(), QStringLiteral("Oromay"));
        // Nothing was saved, so the form still counts as changed.
        QVERIFY(page->guard()->isDirty());
    }

    void catalogueBooksBringTheirLanguage_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Oromo") << "Oromo"
                               << "Oromo";
        // A language the form doesn't offer becomes "Other", while one it offers is kept as it is.
        QTest::newRow("French") << "French"
                                << "Other";
        QTest::newRow("Amharic") << "Amharic"
                                 << "Amharic";
    }
    void catalogueBooksBringTheirLanguage()
    {
        QFETCH(QString, book);
        QFETCH(QString, shown);
        QCOMPARE(BuyerRequestFormPage::requestLanguage(book), shown);
    }

    // ---- deals

    void openDealsOfferCompleteAndCancel()
    {
        CatalogAppFixture f;
        // Only the second deal counts as open: the status is compared with its case, so
        // "Completed" isn't the final "completed". It is also the only one with a book.
        f.rows(QStringLiteral("deals"), {deal(1, "completed"), deal(2, "Completed", 9), deal(3, "cancelled")});
        auto *page = f.open<MyDealsPage>(QStringLiteral("/deals"));
        QTRY_COMPARE(page->dealCards().size(), 3);
        QStringList withButtons;
        for (QWidget *card : page->dealCards()) {
            // Both buttons have to be there, so a card with just one of them isn't counted.
            if (card->findChild<QPushButton *>(QStringLiteral("dealComplete")) &&
                card->findChild<QPushButton *>(QStringLiteral("dealCancel")))
                withButtons.append(card->findChild<QLabel *>(QStringLiteral("dealTitle"))->text());
        }
        QCOMPARE(withButtons, QStringList{"Book 2"});
        QCOMPARE(page->dealCards().at(0)->findChild<QLabel *>(QStringLiteral("dealParties"))->text(),
                 QStringLiteral("Abebe → Hana"));
        // Tapping the card opens the deal's book, number 9.
        press(page->dealCards().at(1)->findChild<QWidget *>(QStringLiteral("featureCard")));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/9"));
    }

    void completingADealReadsTheListAgain()
    {
        CatalogAppFixture f;
        // Both answers share this text: the update writes the status it was sent and the list
        // reads it. The second load therefore shows what the page really asked for.
        QString status = QStringLiteral("pending");
        f.answers.insert(QStringLiteral("deals"), [&status](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"items", QJsonArray{deal(4, qPrintable(status))}}});
        });
        f.answers.insert(QStringLiteral("update_deal_status"), [&status](const HttpRequest &request) {
            status = request.json().value("status").toString();
            return HttpReply::json({{"success", true}});
        });
        auto *page = f.open<MyDealsPage>(QStringLiteral("/deals"));
        QTRY_COMPARE(page->dealCards().size(), 1);
        press(page->dealCards().first()->findChild<QPushButton *>(QStringLiteral("dealComplete")));
        // One load from opening the page and one after the change.
        QTRY_COMPARE(f.actionCount(QStringLiteral("deals")), 2);
        // The size is checked first, since first() must not be called on an empty list while the
        // cards are being rebuilt.
        QTRY_VERIFY(page->dealCards().size() == 1 &&
                    !page->dealCards().first()->findChild<QPushButton *>(QStringLiteral("dealComplete")));
        const QJsonObject sent = f.lastOf(QStringLiteral("update_deal_status")).json();
        QCOMPARE(sent.value("deal_id"), QJsonValue(4));
        QCOMPARE(sent.value("status").toString(), QStringLiteral("completed"));
    }

    void aRefusedChangeKeepsTheButtonsAndAFailedReloadKeepsTheCards()
    {
        CatalogAppFixture f;
        bool refuse = true;
        f.answers.insert(QStringLiteral("deals"), [&f](const HttpRequest &) {
            // Only the first list request is answered with the deal. Every later one fails, which
            // gives the failed reload needed at the end.
            if (f.actionCount(QStringLiteral("deals")) > 1)
                return HttpReply::json({{"success", false}, {"message", "Database busy"}});
            return HttpReply::json({{"success", true}, {"items", QJsonArray{deal(4, "pending")}}});
        });
        f.answers.insert(QStringLiteral("update_deal_status"), [&refuse](const HttpRequest &) {
            return refuse ? HttpReply::json({{"success", false}, {"message", "Not your deal"}})
                          : HttpReply::json({{"success", true}});
        });
        auto *page = f.open<MyDealsPage>(QStringLiteral("/deals"));
        QTRY_COMPARE(page->dealCards().size(), 1);
        press(page->dealCards().first()->findChild<QPushButton *>(QStringLiteral("dealCancel")));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Not your deal"));
        // A refused change must not load the list again, and the buttons stay so the user can
        // retry.
        QCOMPARE(f.actionCount(QStringLiteral("deals")), 1);
        QVERIFY(page->dealCards().first()->findChild<QPushButton *>(QStringLiteral("dealCancel")));
        QCOMPARE(f.lastOf(QStringLiteral("update_deal_status")).json().value("status").toString(),
                 QStringLiteral("cancelled"));

        // From here the change is accepted, and it is the reload after it that fails.
        refuse = false;
        press(page->dealCards().first()->findChild<QPushButton *>(QStringLiteral("dealComplete")));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Database busy"));
        // The failed reload is only told in the snack bar. The page keeps its content instead of
        // turning into an error view.
        QCOMPARE(page->statusBody()->status(), BodyStatus::content);
        QCOMPARE(page->dealCards().size(), 1);
    }

    void noDealsSayWhy()
    {
        CatalogAppFixture f;
        f.rows(QStringLiteral("deals"), {});
        auto *page = f.open<MyDealsPage>(QStringLiteral("/deals"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::empty);
        // The cast relies on the status checked just before: an empty page is expected to show an
        // EmptyView.
        QCOMPARE(qobject_cast<EmptyView *>(page->statusBody()->view())->message(), QStringLiteral("No deals yet"));
    }
};

KIRU_TEST_MAIN(TestCatalogPages)
#include "tst_catalog_pages.moc"
