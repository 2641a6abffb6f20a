/*
 * Drives the exchange pages through a whole running app whose HTTP service is faked, checking both
 * what the widgets show and which requests went out. A fixture answers the two swap endpoints from
 * plain fields, so a test sets those fields, opens a page through the router, acts on its widgets
 * and then polls for the result. Replies are built when a request arrives, which means a field has
 * to be set before the step that triggers the request. The tests go from the public list through
 * the user's own swaps and the detail page to the creation form. Free helpers find dialogs, empty
 * texts and combo entries, and small row builders supply the JSON.
 */
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/exchange/presentation/pages/exchange_detail_page.h"
#include "features/exchange/presentation/pages/exchange_form_page.h"
#include "features/exchange/presentation/pages/exchanges_list_page.h"
#include "features/exchange/presentation/pages/my_exchanges_page.h"
#include "features/exchange/presentation/widgets/exchange_detail_body.h"
#include "features/exchange/presentation/widgets/exchange_offer_dialog.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/profile/account_app_fixture.h"
#include "support/snapshot.h"
#include "support/test_main.h"

// Lets a ListFilter travel through QVariant, which the data tables need for addColumn and QFETCH.
// The macro has to stand at global scope, outside the namespaces used below.
Q_DECLARE_METATYPE(kiru::ListFilter)

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kExchanges = QStringLiteral("/api/exchanges.php");
const QString kOffers = QStringLiteral("/api/exchange-offers.php");

// Builds one list row with sensible defaults. Keys in changes replace a default of the same name,
// so passing a null QJsonValue keeps the key but sends null, as for a row with no city.
QJsonObject swapRow(int id, const QString &title, const QJsonObject &changes = {})
{
    QJsonObject row{{"exchange_id", id},
                    {"title", title},
                    {"author_name", "Baalu Girma"},
                    {"category", "Fiction"},
                    {"location_city", "Addis Ababa"},
                    {"status", "available"}};
    // insert overwrites an existing key, so {"status", "pending"} replaces "available" instead of
    // adding a second status.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Builds a full detail reply. The owner flag sits beside data, not inside it, and the second
// wanted title is blank on purpose: the detail test expects it to read "Any book".
QJsonObject swapDetail(int id, bool owner)
{
    return {{"success", true},
            {"is_owner", owner},
            {"data", QJsonObject{{"exchange_id", id},
                                 {"title", "Oromay"},
                                 {"author_name", "Baalu Girma"},
                                 {"category", "Fiction"},
                                 {"condition", "good"},
                                 {"location_city", "Adama"},
                                 {"description", "Read once."},
                                 {"matches", QJsonArray{QJsonObject{{"wanted_title", "Tobiya"}},
                                                        QJsonObject{{"wanted_title", ""}}}}}}};
}

// The swap endpoints as a test sets them; every request is recorded.
struct ExchangeApp : AccountAppFixture {
    // Signed in by default; passing false gives the visitor whom the pages send to the login
    // route.
    explicit ExchangeApp(bool signedIn = true) : AccountAppFixture(signedIn)
    {
        // One handler plays the whole exchanges endpoint. It captures this and reads the fields on
        // every request, so a test may change a reply while a page is open, and the fixture must
        // outlive the service's use of it.
        service.on(kExchanges, [this](const HttpRequest &request) {
            // The method is checked first, because a cancel and a creation are both POSTs and
            // differ by the action in the query.
            if (request.method == "POST") {
                if (request.queryValue(QStringLiteral("action")) == QLatin1String("cancel"))
                    return HttpReply::json(cancelReply);
                return HttpReply::json(createReply, createStatus);
            }
            // This has to come before the public list at the end, which takes whatever GET no
            // earlier branch has claimed.
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("my_exchanges"))
                return HttpReply::json({{"success", true}, {"data", mine}});
            // The id itself is not looked up: any id gets detailReply. That lets a test answer a
            // request for 5 with swap 12.
            if (request.hasQuery(QStringLiteral("id"))) {
                HttpReply reply = HttpReply::json(detailReply, detailStatus);
                reply.delayMs = detailDelayMs;
                return reply;
            }
            return HttpReply::json({{"success", true}, {"data", rows}});
        });
        // Offers go to an endpoint of their own, so they never count in posts() or in the request
        // counts for kExchanges.
        service.on(kOffers, [this](const HttpRequest &) { return HttpReply::json(offerReply); });
    }

    // Picks the POSTs out of the recorded exchange requests, in the order the service lists them.
    // Creations and cancels both appear here; loads do not.
    QList<HttpRequest> posts() const
    {
        QList<HttpRequest> sent;
        for (const HttpRequest &request : service.requestsTo(kExchanges)) {
            if (request.method == "POST")
                sent.append(request);
        }
        return sent;
    }

    // Opens the public list and returns once its first load has ended, whether in content, an
    // empty view or an error.
    ExchangesListPage *openList()
    {
        ExchangesListPage *page = open<ExchangesListPage>(QStringLiteral("/exchange"));
        // On failure QTRY_VERIFY does a plain return, which would not compile in a function
        // returning a pointer. The lambda gives it a void function to leave; the failure is
        // recorded, but the page pointer is still returned and may be null.
        [&] { QTRY_VERIFY(page && page->statusBody()->status() != BodyStatus::loading); }();
        return page;
    }

    // The same wait for the detail page. A test that wants to see the loading state must go
    // through the router itself, since this returns only after loading.
    ExchangeDetailPage *openDetail(const QString &location = QStringLiteral("/exchange/5"))
    {
        ExchangeDetailPage *page = open<ExchangeDetailPage>(location);
        [&] { QTRY_VERIFY(page && page->statusBody()->status() != BodyStatus::loading); }();
        return page;
    }

    QJsonArray rows;
    QJsonArray mine;
    // Swap 5 seen by a visitor, matching the default path of openDetail.
    QJsonObject detailReply = swapDetail(5, false);
    int detailStatus = 200;
    // Above zero it holds the detail reply back, so the loading state lasts long enough to be
    // checked.
    int detailDelayMs = 0;
    // The id 77 is where the form is expected to go after publishing; a reply without exchange_id
    // makes it just close.
    QJsonObject createReply{{"success", true}, {"exchange_id", 77}, {"message", "Exchange listed"}};
    int createStatus = 200;
    QJsonObject cancelReply{{"success", true}, {"message", "Exchange cancelled"}};
    QJsonObject offerReply{{"success", true}, {"message", "Offer sent to the owner"}};
};

// Gives an empty string when the page has no empty view yet, so QTRY_COMPARE can keep polling
// instead of meeting a null pointer.
QString emptyText(QWidget *page)
{
    auto *empty = page->findChild<EmptyView *>();
    return empty ? empty->message() : QString();
}

// Reads the items after filtering and sorting, so the order of the titles is part of what a test
// compares.
QStringList shownTitles(const ExchangesListPage *page)
{
    QStringList titles;
    for (const ExchangeListItemEntity &item : page->shownItems())
        titles.append(item.title);
    return titles;
}

// Picks an entry by its data value, not by its visible text.
void choose(QComboBox *combo, const QString &value)
{
    const int index = combo->findData(value);
    // A missing value ends this helper but not the test that called it; the failure message
    // carries the value looked for.
    QVERIFY2(index >= 0, qPrintable(value));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user. It is
    // emitted by hand so that code listening for a user's choice runs too.
    Q_EMIT combo->activated(index);
}

// Finds a visible widget by object name, or returns null, so callers can poll both for a dialog
// appearing and for it being gone.
QWidget *shownDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    // A dialog embedded in the app window is not a top-level widget, so the search widens to every
    // widget when the first pass finds nothing.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The form filled so that it publishes: a category, both titles.
void fillValidForm(ExchangeFormPage *form)
{
    // The category comes from the combo box and the titles from text fields; other fields keep the
    // defaults the form starts with.
    choose(form->categoryField()->comboBox(), QStringLiteral("Fiction"));
    // The blanks around the title are deliberate: the request is expected to carry "Oromay", while
    // the field itself keeps the text as typed.
    form->titleField()->setText(QStringLiteral(" Oromay "));
    form->wantedTitleField()->setText(QStringLiteral("Tobiya"));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row with its values read by QFETCH.
class TestExchangePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at separate locations, so a run does not touch the user's
    // own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- the public list

    void theListFiltersOnThePage_data()
    {
        // Each row holds a filter and the titles expected in order, against the three swaps built
        // in the test below.
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QStringList>("titles");
        ListFilter byCategoryText;
        // No title or author contains "poet"; it matches just the category "Poetry" of Verses,
        // whatever the case.
        byCategoryText.query = QStringLiteral("POET");
        QTest::newRow("search text found only in the category") << byCategoryText << QStringList{"Verses"};
        ListFilter byCity;
        // "addis" matches "Addis Ababa" and also "ADDIS ABABA, Bole". Verses has a null city and
        // so drops out.
        byCity.city = QStringLiteral("addis");
        QTest::newRow("city: any case, more words, none left out") << byCity << QStringList{"Oromay", "Kadmas"};
        ListFilter byStatus;
        // The row says " Pending ", so the match has to ignore both the blanks and the capital.
        byStatus.status = QStringLiteral("pending");
        QTest::newRow("status chip against blanks and capitals") << byStatus << QStringList{"Kadmas"};
        ListFilter byCategory;
        byCategory.category = QStringLiteral("fiction");
        QTest::newRow("category ignoring case") << byCategory << QStringList{"Oromay", "Kadmas"};
        ListFilter sorted;
        sorted.sort = ListSortOption::titleAz;
        QTest::newRow("title A-Z") << sorted << QStringList{"Kadmas", "Oromay", "Verses"};
        // The default filter must leave the rows as the service sent them: 1, 2, 3.
        QTest::newRow("newest keeps the service's order") << ListFilter() << QStringList{"Oromay", "Verses", "Kadmas"};
    }
    void theListFiltersOnThePage()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QStringList, titles);
        ExchangeApp f;
        // The odd values are here to be filtered on: a null city in row 2, an upper-case city with
        // a district and a padded status in row 3.
        f.rows = {swapRow(1, "Oromay"), swapRow(2, "Verses", {{"category", "Poetry"}, {"location_city", QJsonValue()}}),
                  swapRow(3, "Kadmas", {{"location_city", "ADDIS ABABA, Bole"}, {"status", " Pending "}})};
        ExchangesListPage *page = f.openList();
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(shownTitles(page), titles);
        // Filtering works on rows already loaded. One request in total, with an empty query,
        // proves that the filter never reached the service.
        QCOMPARE(f.service.requestsTo(kExchanges).size(), 1);
        QVERIFY(f.service.last(kExchanges).query.isEmpty());
    }

    void cardsShowTheRowAndOpenTheSwap()
    {
        ExchangeApp f;
        // The first row has a category of blanks and a verified author, the second has neither
        // author nor city. Together they cover the parts a card leaves out.
        f.rows = {swapRow(4, "Oromay", {{"category", "  "}, {"is_verified_author", 1}}),
                  swapRow(9, "Tobiya", {{"author_name", QJsonValue()}, {"location_city", QJsonValue()}})};
        ExchangesListPage *page = f.openList();
        // Cards may appear some time after the load ends, so the wait is for the second card,
        // which both halves of the test need.
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(1));
        const CatalogBookCard *first = page->grid()->cardAt(0);
        // Author and city are joined by a dot; with both null, as on the second card, the subtitle
        // is empty and no lone dot remains.
        QCOMPARE(first->shownSubtitle(), QStringLiteral("Baalu Girma · Addis Ababa"));
        QCOMPARE(first->shownBadge(), QString());
        QCOMPARE(first->shownPrice(), QStringLiteral("Exchange"));
        QCOMPARE(first->data().verifiedKind, std::optional<QString>(QStringLiteral("author")));
        const CatalogBookCard *second = page->grid()->cardAt(1);
        QCOMPARE(second->shownSubtitle(), QString());
        QCOMPARE(second->shownBadge(), QStringLiteral("Fiction"));
        saveSnapshot(f.app.get(), "exchange_list");

        // Set before the click, because the handler reads detailReply when the detail page asks
        // for it.
        f.detailReply = swapDetail(9, false);
        QTest::mouseClick(page->grid()->cardAt(1), Qt::LeftButton);
        QTRY_VERIFY(f.page<ExchangeDetailPage>());
        QCOMPARE(f.page<ExchangeDetailPage>()->exchangeId(), 9);
        QCOMPARE(f.router().location(), QStringLiteral("/exchange/9"));
    }

    void emptyAndFilteredEmptyTextsAndF5()
    {
        ExchangeApp f;
        ExchangesListPage *page = f.openList();
        // The fixture starts with no rows, so the first load ends in the unfiltered empty text.
        QTRY_COMPARE(emptyText(page), QStringLiteral("No exchanges yet"));
        f.rows = {swapRow(1, "Oromay")};
        // The new row reaches the page only through a second request, which is what the count of 2
        // below confirms.
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_VERIFY(page->grid());
        QCOMPARE(f.service.requestsTo(kExchanges).size(), 2);
        // The row is still loaded but hidden by the search, so the text must speak of filters and
        // not of a missing list.
        QTest::keyClicks(page->scaffold()->searchBar()->field(), "zzz");
        QTRY_COMPARE(emptyText(page), QStringLiteral("No exchanges match your filters"));
    }

    void aFailedLoadShowsItsTextAndRetries()
    {
        ExchangeApp f;
        // A fixed reply takes over from the fixture's handler here, so rows and the other fields
        // play no part in this test.
        f.service.reply(kExchanges, {{"success", false}}, 503);
        ExchangesListPage *page = f.openList();
        auto *error = page->findChild<ErrorView *>();
        QVERIFY(error);
        // The reply carries no message, so the check asks for some text without fixing its
        // wording.
        QVERIFY(!error->message().isEmpty());
        // The good reply has to be in place before the retry click, or the second load would fail
        // as the first did.
        f.service.reply(kExchanges, {{"success", true}, {"data", QJsonArray{swapRow(1, "Oromay")}}});
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(page->grid());
    }

    void mineAndListExchangeGoThroughSignIn_data()
    {
        // The action is either an object name or a button's text; the location is the login route
        // with the target page percent-encoded in next, where %2F stands for a slash.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("location");
        QTest::newRow("Mine") << "exchangesMine"
                              << "/login?next=%2Fexchange%2Fmine";
        QTest::newRow("List exchange") << "List exchange"
                                       << "/login?next=%2Fexchange%2Fcreate";
    }
    void mineAndListExchangeGoThroughSignIn()
    {
        QFETCH(QString, action);
        QFETCH(QString, location);
        ExchangeApp f(false);
        ExchangesListPage *page = f.openList();
        QPushButton *button = page->findChild<QPushButton *>(action);
        // "exchangesMine" is found by object name. "List exchange" is not, so the app bar's
        // buttons are searched by their text.
        if (!button) {
            for (QPushButton *candidate : page->scaffold()->appBar()->findChildren<QPushButton *>()) {
                if (candidate->text() == action)
                    button = candidate;
            }
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), location);
    }

    // ---- my exchanges

    void myExchangesShowAGridFrom900AndTilesBelow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("grid");
        // The two widths sit on either side of the limit: 900 already shows the grid, 899 still
        // shows tiles.
        QTest::newRow("900") << 900 << true;
        QTest::newRow("899") << 899 << false;
    }
    void myExchangesShowAGridFrom900AndTilesBelow()
    {
        QFETCH(int, width);
        QFETCH(bool, grid);
        ExchangeApp f;
        f.mine = {swapRow(3, "Oromay", {{"status", "available"}}),
                  swapRow(6, "Tobiya", {{"status", "pending"}, {"location_city", QJsonValue()}})};
        // Resized before the page opens, so that its first layout is already made for the width
        // under test.
        f.app->resize(width, 800);
        MyExchangesPage *page = f.open<MyExchangesPage>(QStringLiteral("/exchange/mine"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        QCOMPARE(f.service.last(kExchanges).queryValue(QStringLiteral("action")), QStringLiteral("my_exchanges"));
        // In the user's own grid the badge carries the status and the meta line the city, and no
        // price is shown, unlike the "Exchange" of the public list.
        if (grid) {
            QTRY_VERIFY(page->grid() && page->grid()->cardAt(1));
            QCOMPARE(page->grid()->cardAt(0)->shownBadge(), QStringLiteral("available"));
            QCOMPARE(page->grid()->cardAt(0)->shownMeta(), QStringLiteral("Addis Ababa"));
            QCOMPARE(page->grid()->cardAt(0)->shownPrice(), QString());
        } else {
            QVERIFY(!page->grid());
            QStringList facts;
            for (const QLabel *label : page->findChildren<QLabel *>(QStringLiteral("myExchangeTileFacts")))
                facts.append(label->text());
            // Status and city are joined by a dot. The second swap has a null city, so its tile
            // reads "pending" with no dot after it.
            QCOMPARE(facts, (QStringList{"available · Addis Ababa", "pending"}));
        }
        // Crossing the width switches the layout.
        f.app->resize(grid ? 700 : 1100, 800);
        // The resize goes to the other side of 900, from 900 to 700 or from 899 to 1100, so the
        // expected layout is the opposite of the first one.
        QTRY_COMPARE(page->grid() != nullptr, !grid);
    }

    void myExchangesEmptyText()
    {
        ExchangeApp f;
        MyExchangesPage *page = f.open<MyExchangesPage>(QStringLiteral("/exchange/mine"));
        QTRY_COMPARE(emptyText(page), QStringLiteral("No exchange listings yet"));
    }

    // ---- detail

    void aPathThatIsNoNumberAsksForZeroAndShowsTheRefusal()
    {
        ExchangeApp f;
        // The status and the body are set together, since the text shown is expected to come from
        // the message of the 404 reply.
        f.detailReply = {{"success", false}, {"message", "Exchange not found"}};
        f.detailStatus = 404;
        ExchangeDetailPage *page = f.openDetail(QStringLiteral("/exchange/abc"));
        // "abc" gives id 0, and the page still asks the service with id=0 instead of stopping by
        // itself. The refusal therefore comes from the service.
        QCOMPARE(page->exchangeId(), 0);
        QCOMPARE(f.service.last(kExchanges).queryValue(QStringLiteral("id")), QStringLiteral("0"));
        QTRY_VERIFY(page->findChild<ErrorView *>());
        QCOMPARE(page->findChild<ErrorView *>()->message(), QStringLiteral("Exchange not found"));
        // With no swap loaded there is nothing to report, so the menu must not exist.
        QVERIFY(!page->moderationMenu());
    }

    void theReportMenuWaitsForTheSwapAndNamesTheLoadedId()
    {
        ExchangeApp f;
        // The path says 5 and the reply says 12. The differing ids show which of them the report
        // menu uses.
        f.detailReply = swapDetail(12, false);
        f.detailDelayMs = 200;
        // Goes through the router directly, because openDetail would wait until loading is over
        // and the check for the loading state would come too late.
        f.router().go(QStringLiteral("/exchange/5"));
        ExchangeDetailPage *page = nullptr;
        QTRY_VERIFY((page = f.page<ExchangeDetailPage>()));
        QCOMPARE(page->statusBody()->status(), BodyStatus::loading);
        QVERIFY(!page->moderationMenu());
        // The menu appears once the delayed reply is in, and from then on it must name the loaded
        // id 12.
        QTRY_VERIFY(page->moderationMenu());
        QCOMPARE(page->moderationMenu()->options().contentType, QStringLiteral("exchange"));
        QCOMPARE(page->moderationMenu()->options().contentId, 12);
        QVERIFY(!page->moderationMenu()->offersBlock());
        QCOMPARE(page->moderationMenu()->options().iconColor, std::optional<QColor>(QColor(Qt::white)));
    }

    void ownersCancelAndVisitorsOffer_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::newRow("owner") << true;
        QTest::newRow("visitor") << false;
    }
    void ownersCancelAndVisitorsOffer()
    {
        QFETCH(bool, owner);
        ExchangeApp f;
        f.detailReply = swapDetail(5, owner);
        ExchangeDetailPage *page = f.openDetail();
        QTRY_VERIFY(page->body());
        // Comparing "button found" with the flag checks both directions at once: an owner has the
        // cancel button and no offer button, a visitor the reverse.
        QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("exchangeCancelListing")) != nullptr, owner);
        QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("exchangeMakeOffer")) != nullptr, !owner);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("exchangeDetailFacts"))->text(),
                 QStringLiteral("Fiction · good · Adama"));
        QStringList wanted;
        for (const QLabel *label : page->findChildren<QLabel *>(QStringLiteral("exchangeWantedBook")))
            wanted.append(label->text());
        // The blank wanted title from swapDetail is not dropped; it is listed as "Any book".
        QCOMPARE(wanted, (QStringList{"• Tobiya", "• Any book"}));
        QCOMPARE(page->body()->actionButton()->text(),
                 owner ? QStringLiteral("Cancel listing") : QStringLiteral("Make offer"));
        if (!owner)
            saveSnapshot(f.app.get(), "exchange_detail");
    }

    void anOwnerCancelsWithoutAQuestionAndThePageCloses()
    {
        ExchangeApp f;
        // The list is opened first and the detail pushed on top of it, so that closing the detail
        // has a page to go back to.
        f.openList();
        f.detailReply = swapDetail(5, true);
        // Without a message in the reply, the page has to fall back on its own text, "Cancelled".
        f.cancelReply = {{"success", true}};
        f.router().push(QStringLiteral("/exchange/5"));
        ExchangeDetailPage *page = nullptr;
        // The page pointer is fetched again on each poll, and the body is awaited too because the
        // button to click belongs to it.
        QTRY_VERIFY((page = f.page<ExchangeDetailPage>()) && page->body());
        QTest::mouseClick(page->body()->actionButton(), Qt::LeftButton);
        QTRY_VERIFY(f.page<ExchangesListPage>());
        QCOMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Cancelled"));
        const QList<HttpRequest> posts = f.posts();
        QCOMPARE(posts.size(), 1);
        // The cancel names its swap in the query, beside the action, and not in a JSON body.
        QCOMPARE(posts.first().queryValue(QStringLiteral("id")), QStringLiteral("5"));
    }

    void aFailedCancelKeepsThePageWithItsButton()
    {
        ExchangeApp f;
        f.detailReply = swapDetail(5, true);
        // A refusal with a message: that text goes to the snack bar and the page stays open.
        f.cancelReply = {{"success", false}, {"message", "Already swapped"}};
        ExchangeDetailPage *page = f.openDetail();
        QTRY_VERIFY(page->body());
        QTest::mouseClick(page->body()->actionButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Already swapped"));
        QCOMPARE(f.page<ExchangeDetailPage>(), page);
        // Polled, because the button may become usable again slightly after the snack bar appears.
        // Left disabled, it would give the owner no second try.
        QTRY_VERIFY(page->body()->actionButton()->isEnabled());
    }

    void anOfferNamesTheBookGivenAndEqualAnswersShowTwice()
    {
        ExchangeApp f;
        ExchangeDetailPage *page = f.openDetail();
        QTRY_VERIFY(page->body());

        // Dismissed: nothing is sent.
        QTest::mouseClick(page->body()->actionButton(), Qt::LeftButton);
        QWidget *dialog = nullptr;
        // The assignment inside the macro runs on every poll, so dialog holds the widget as soon
        // as it is visible. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((dialog = shownDialog(QStringLiteral("exchangeOfferDialog"))));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("exchangeOfferCancel")), Qt::LeftButton);
        QTRY_VERIFY(!shownDialog(QStringLiteral("exchangeOfferDialog")));

        // Both rounds get the same answer text. Hiding the snack bar and waiting for an empty text
        // between them keeps the second comparison from passing on the first round's message.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(page->body()->actionButton(), Qt::LeftButton);
            QTRY_VERIFY((dialog = shownDialog(QStringLiteral("exchangeOfferDialog"))));
            auto *offerDialog = qobject_cast<ExchangeOfferDialog *>(dialog);
            QVERIFY(offerDialog);
            offerDialog->titleField()->setText(QStringLiteral("  Kadmas "));
            QTest::mouseClick(offerDialog->offerButton(), Qt::LeftButton);
            QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Offer sent to the owner"));
            hideCurrentSnackBar(f.app.get());
            QTRY_COMPARE(currentSnackBarText(f.app.get()), QString());
        }
        const QList<HttpRequest> offers = f.service.requestsTo(kOffers);
        // Two rounds and two requests also confirm that the dismissed dialog sent none. The typed
        // "  Kadmas " must arrive without its blanks.
        QCOMPARE(offers.size(), 2);
        QCOMPARE(offers.first().json(), (QJsonObject{{"exchange_id", 5}, {"offered_title", "Kadmas"}}));
    }

    void aSignedOutVisitorIsSentToSignInWithoutADialog()
    {
        ExchangeApp f(false);
        ExchangeDetailPage *page = f.openDetail();
        QTRY_VERIFY(page->body());
        QTest::mouseClick(page->body()->actionButton(), Qt::LeftButton);
        // The login route carries the swap's own path in next, so that signing in can lead back to
        // it.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fexchange%2F5"));
        QVERIFY(!shownDialog(QStringLiteral("exchangeOfferDialog")));
        QCOMPARE(f.service.requestsTo(kOffers).size(), 0);
    }

    // ---- the form

    void theFormChecksInItsOrder_data()
    {
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("snack");      // empty: sent
        QTest::addColumn<QString>("fieldError"); // the first field error shown, if any
        // Both years are worked out from today's date, so the upper limit moves with the calendar:
        // in 2030 the form must take 2031 and refuse 2032.
        const QString nextYear = QString::number(QDate::currentDate().year() + 1);
        const QString yearAfter = QString::number(QDate::currentDate().year() + 2);
        const QString category = QStringLiteral("Choose a category for the book you offer");
        const QString fix = QStringLiteral("Please fix the highlighted fields");
        // The missing category is reported by the snack bar alone; none of the three text fields
        // checked below shows an error.
        QTest::newRow("no category, all else valid") << false << "Oromay"
                                                     << ""
                                                     << "" << category << "";
        // With both missing, the category message wins the snack bar, yet the title field must
        // still be marked.
        QTest::newRow("no category and no title: the category message")
            << false << ""
            << ""
            << "" << category << "Your book title is required";
        // A single blank counts as no title.
        QTest::newRow("no title") << true << " "
                                  << ""
                                  << "" << fix << "Your book title is required";
        // Zero, a negative number and a number followed by letters are refused with the same text,
        // so an edition has to be a whole number above zero.
        QTest::newRow("edition 0") << true << "Oromay"
                                   << "0"
                                   << "" << fix << "Enter a valid edition";
        QTest::newRow("edition -2") << true << "Oromay"
                                    << "-2"
                                    << "" << fix << "Enter a valid edition";
        QTest::newRow("edition with letters") << true << "Oromay"
                                              << "2a"
                                              << "" << fix << "Enter a valid edition";
        QTest::newRow("year 999") << true << "Oromay"
                                  << ""
                                  << "999" << fix << "Year must be between 1000 and " + nextYear;
        QTest::newRow("the year after next") << true << "Oromay"
                                             << "" << yearAfter << fix << "Year must be between 1000 and " + nextYear;
        // The upper limit itself is allowed. The empty snack text tells the test to expect a
        // request instead of an error.
        QTest::newRow("next year") << true << "Oromay"
                                   << "3" << nextYear << ""
                                   << "";
        // Text that is no number gets a different message from a number out of range, such as 999.
        QTest::newRow("year of letters") << true << "Oromay"
                                         << ""
                                         << "19a" << fix << "Enter a 4-digit year";
    }
    void theFormChecksInItsOrder()
    {
        QFETCH(bool, category);
        QFETCH(QString, title);
        QFETCH(QString, edition);
        QFETCH(QString, year);
        QFETCH(QString, snack);
        QFETCH(QString, fieldError);
        ExchangeApp f;
        ExchangeFormPage *form = f.open<ExchangeFormPage>(QStringLiteral("/exchange/create"));
        if (category)
            choose(form->categoryField()->comboBox(), QStringLiteral("Fiction"));
        form->titleField()->setText(title);
        // The wanted title is filled in for every row, so that it cannot be the reason for a
        // refusal.
        form->wantedTitleField()->setText(QStringLiteral("Tobiya"));
        form->editionField()->setText(edition);
        form->yearField()->setText(year);
        form->save();
        // A refused row must send nothing. The branch returns early because the checks after it
        // read a request that was never made.
        if (!snack.isEmpty()) {
            QTRY_COMPARE(currentSnackBarText(f.app.get()), snack);
            QCOMPARE(f.posts().size(), 0);
            QStringList errors;
            // The fields are visited in the order title, edition, year, so the first entry is the
            // topmost error. value(0) gives an empty string when there is none, which fits rows
            // expecting no field error.
            for (KiruTextField *field : {form->titleField(), form->editionField(), form->yearField()}) {
                if (!field->shownError().isEmpty())
                    errors.append(field->shownError());
            }
            QCOMPARE(errors.value(0), fieldError);
            return;
        }
        QTRY_COMPARE(f.posts().size(), 1);
        const QJsonObject sent = f.posts().first().json();
        // Edition and year must leave as JSON numbers: the text "3" is sent as 3, and a string
        // would not compare equal.
        QCOMPARE(sent.value("edition"), QJsonValue(edition.toInt()));
        QCOMPARE(sent.value("publication_year"), QJsonValue(year.toInt()));
    }

    void publishingSendsPhotosAndOpensTheNewSwap()
    {
        ExchangeApp f;
        Fixtures files;
        ExchangeFormPage *form = f.open<ExchangeFormPage>(QStringLiteral("/exchange/create"));
        fillValidForm(form);
        // The author is typed and no suggestion is picked, so the request carries the name and no
        // author_id.
        QTest::keyClicks(form->authorField()->findChild<QLineEdit *>(), "Baalu");
        form->areaField()->setText(QStringLiteral(" Bole "));
        // One click switches the box off: the match sent below has is_flexible false, so the form
        // starts with it ticked.
        QTest::mouseClick(form->flexibleField(), Qt::LeftButton);
        // The picker's answer has to be ready before addPictures asks for it. The upper-case
        // extension of the first file is there to test the detection of its type.
        f.picker->answer({files.image(QStringLiteral("front.PNG")), files.image(QStringLiteral("back.jpg"))});
        form->photoPicker()->addPictures();
        QTRY_COMPARE(form->photoPicker()->paths().size(), 2);
        saveSnapshot(f.app.get(), "exchange_form");

        // Prepared before saving, because the form goes straight on to the detail of the id in
        // createReply, 77.
        f.detailReply = swapDetail(77, true);
        form->save();
        QTRY_VERIFY(f.page<ExchangeDetailPage>());
        QCOMPARE(f.page<ExchangeDetailPage>()->exchangeId(), 77);
        QCOMPARE(f.router().location(), QStringLiteral("/exchange/77"));

        const QJsonObject sent = f.posts().first().json();
        QCOMPARE(sent.value("title"), QJsonValue("Oromay"));
        QCOMPARE(sent.value("author_name"), QJsonValue("Baalu"));
        QVERIFY(!sent.contains("author_id"));
        QCOMPARE(sent.value("category"), QJsonValue("Fiction"));
        // Condition, language and city were never touched, so these three values are the form's
        // defaults.
        QCOMPARE(sent.value("condition"), QJsonValue("good"));
        QCOMPARE(sent.value("language"), QJsonValue("English"));
        QCOMPARE(sent.value("location_city"), QJsonValue("Addis Ababa"));
        QCOMPARE(sent.value("location_area"), QJsonValue("Bole"));
        // A blank edition is left out of the request altogether, not sent as 0 or as an empty
        // string.
        QVERIFY(!sent.contains("edition"));
        const QJsonArray photos = sent.value("images_base64").toArray();
        QCOMPARE(photos.size(), 2);
        // "iVBOR" is how the fixed PNG signature begins in base64, so this checks the content as
        // well as the declared type.
        QVERIFY(photos.at(0).toString().startsWith("data:image/png;base64,iVBOR"));
        QVERIFY(photos.at(1).toString().startsWith("data:image/jpeg;base64,"));
        QFile back(files.path(QStringLiteral("back.jpg")));
        QVERIFY(back.open(QIODevice::ReadOnly));
        // The prefix "data:image/jpeg;base64," is 23 characters long. What follows must be the
        // file's bytes unchanged, with no resizing or new compression.
        QCOMPARE(photos.at(1).toString().mid(23).toLatin1(), back.readAll().toBase64());
        const QJsonArray matches = sent.value("matches").toArray();
        QCOMPARE(matches.size(), 1);
        // The whole object is compared, so a wanted author left empty must not turn up as an extra
        // key.
        QCOMPARE(matches.first().toObject(), (QJsonObject{{"wanted_title", "Tobiya"}, {"is_flexible", false}}));
    }

    void aSuccessWithoutAnIdOnlyCloses()
    {
        ExchangeApp f;
        f.openList();
        // With no exchange_id there is no detail page to open, so the form closes onto the list
        // beneath it.
        f.createReply = {{"success", true}};
        f.router().push(QStringLiteral("/exchange/create"));
        ExchangeFormPage *form = nullptr;
        QTRY_VERIFY((form = f.page<ExchangeFormPage>()) && form->isVisible());
        fillValidForm(form);
        form->save();
        QTRY_VERIFY(f.page<ExchangesListPage>());
        QCOMPARE(f.router().location(), QStringLiteral("/exchange"));
        // The list, the creation, the list again (quietly, so the new swap
        // is on it); no detail.
        QTRY_COMPARE(f.service.requestsTo(kExchanges).size(), 3);
        for (const HttpRequest &request : f.service.requestsTo(kExchanges))
            QVERIFY(!request.hasQuery(QStringLiteral("id")));
        // The reload after the creation must not bring back the loading state, so the rows already
        // shown stay in view.
        QVERIFY(f.page<ExchangesListPage>()->statusBody()->status() != BodyStatus::loading);
    }

    void aRefusedOrUnreadablePublishKeepsTheForm()
    {
        ExchangeApp f;
        Fixtures files;
        f.createReply = {{"success", false}, {"message", "Title already listed"}};
        f.createStatus = 409;
        ExchangeFormPage *form = f.open<ExchangeFormPage>(QStringLiteral("/exchange/create"));
        fillValidForm(form);
        const QString kept = files.image(QStringLiteral("kept.jpg"));
        const QString gone = files.image(QStringLiteral("gone.webp"));
        f.picker->answer({kept, gone});
        form->photoPicker()->addPictures();
        QTRY_COMPARE(form->photoPicker()->paths().size(), 2);

        // A photo deleted after it was picked stops the submit, named.
        QVERIFY(QFile::remove(gone));
        form->save();
        QTRY_COMPARE(currentSnackBarText(f.app.get()),
                     QStringLiteral("Could not read the photo gone.webp. Pick it again or remove it."));
        QCOMPARE(f.posts().size(), 0);
        hideCurrentSnackBar(f.app.get());

        // Without it, the refusal keeps the form, its photo, and a resend works.
        form->photoPicker()->removeAt(1);
        form->save();
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Title already listed"));
        QCOMPARE(f.page<ExchangeFormPage>(), form);
        QCOMPARE(form->photoPicker()->paths(), QStringList{kept});
        // The blanks are still there, so trimming applies to the request and leaves the user's
        // text alone.
        QCOMPARE(form->titleField()->text(), QStringLiteral(" Oromay "));
        // The refusal has to end the busy state before the form is saved again; otherwise the
        // second save could come while the first is still being handled.
        QTRY_VERIFY(!form->submitBar()->isBusy());
        form->save();
        // The refused publish and the resend make two. The attempt with the missing photo sent
        // nothing.
        QTRY_COMPARE(f.posts().size(), 2);
    }

    void leavingAsksOnlyAfterChangesThatCount_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        // An empty change matches none of the branches below, so the form is left as it opened and
        // closes without a question.
        QTest::newRow("untouched") << "" << false;
        QTest::newRow("one letter in the description") << "description" << true;
        QTest::newRow("one letter in the match notes") << "notes" << true;
        QTest::newRow("a wanted author typed") << "wantedAuthor" << true;
        // These four are changed together, so this row shows that the group makes the form ask,
        // not which of them did.
        QTest::newRow("condition, city, language and flexible changed") << "options" << true;
    }
    void leavingAsksOnlyAfterChangesThatCount()
    {
        QFETCH(QString, change);
        QFETCH(bool, asks);
        ExchangeApp f;
        // The list lies under the form, so that going back has somewhere to land when no question
        // is asked.
        f.openList();
        f.router().push(QStringLiteral("/exchange/create"));
        ExchangeFormPage *form = nullptr;
        QTRY_VERIFY((form = f.page<ExchangeFormPage>()) && form->isVisible());
        if (change == QLatin1String("description")) {
            QTest::keyClicks(form->descriptionField()->editor(), "a");
        } else if (change == QLatin1String("notes")) {
            QTest::keyClicks(form->matchNotesField()->editor(), "a");
        } else if (change == QLatin1String("wantedAuthor")) {
            QTest::keyClicks(form->wantedAuthorField()->findChild<QLineEdit *>(), "B");
        } else if (change == QLatin1String("options")) {
            // Each value differs from the form's default of good, Addis Ababa or English; choosing
            // the default again would change nothing.
            choose(form->conditionField()->comboBox(), QStringLiteral("poor"));
            choose(form->cityField()->comboBox(), QStringLiteral("Adama"));
            choose(form->languageField()->comboBox(), QStringLiteral("Amharic"));
            QTest::mouseClick(form->flexibleField(), Qt::LeftButton);
        }
        appBack(form->submitBar());
        if (!asks) {
            QTRY_VERIFY(f.page<ExchangesListPage>());
            return;
        }
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = shownDialog(QStringLiteral("leavePageDialog"))));
        // Staying closes the question and must keep the same form object, not a rebuilt one that
        // has lost the input.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("stayButton")), Qt::LeftButton);
        QTRY_VERIFY(!shownDialog(QStringLiteral("leavePageDialog")));
        QCOMPARE(f.page<ExchangeFormPage>(), form);
    }

    void aCatalogueLanguageOutsideTheListReadsOther()
    {
        // "French" is not offered by the form and becomes "Other", while "Tigrinya" is offered and
        // passes through unchanged.
        QCOMPARE(ExchangeFormPage::formLanguage(QStringLiteral("French")), QStringLiteral("Other"));
        QCOMPARE(ExchangeFormPage::formLanguage(QStringLiteral("Tigrinya")), QStringLiteral("Tigrinya"));
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled into the same file.
KIRU_TEST_MAIN(TestExchangePages)
#include "tst_exchange_pages.moc"
