/*
 * Drives the rentals list, detail and deposit pages inside the whole app, against an in-process
 * rentals service whose replies each test sets. The fixture registers one handler that reads its
 * fields when a request arrives, so a test changes those fields first and then opens or reloads a
 * page. A POST that asks for a rental flips a shared flag, and detail reads after it report a
 * pending request. Tests open pages through the fixture, wait until loading has ended, and then
 * check widgets by object name, the router's location and the number of requests sent. Each test
 * builds its own fixture, so neither replies nor counts carry over.
 */
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/payment_proof_form.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/snack_bar.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/rentals/presentation/pages/rental_deposit_page.h"
#include "features/rentals/presentation/pages/rental_detail_page.h"
#include "features/rentals/presentation/pages/rentals_list_page.h"
#include "features/rentals/presentation/states/rental_detail_bloc.h"
#include "features/rentals/presentation/widgets/rental_detail_content.h"
#include "support/fake_pickers.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kRentalsPagesApi = QStringLiteral("/api/rentals-api.php");

// Rate, category and city are QJsonValue rather than plain types so that a row can send a number,
// a numeric string or null for the same key.
QJsonObject offerJson(int id, const QString &title, const QJsonValue &rate, const QJsonValue &category,
                      const QJsonValue &city)
{
    return {{"rental_book_id", id},      {"title", title},       {"author_name", "Bealu Girma"},
            {"daily_rental_rate", rate}, {"category", category}, {"pickup_city", city}};
}

// Four offers that between them show every look of a card.
QJsonArray fourOffers()
{
    // 301 is the plain case with everything set. 302 has a null rate and a category of blanks
    // only. 303 has a fractional rate, a category with a leading space and a blank city. 304 sends
    // its rate as the string "25". The expected ids, prices and orders in the list tests are
    // worked out from these four rows, so changing one means revisiting them.
    return {offerJson(301, "Oromay", 15, "Fiction", "Addis Ababa"),
            offerJson(302, "Emegua", QJsonValue(), "   ", "Adama"),
            offerJson(303, "Dertogada", 12.4, " Thriller", "  "), offerJson(304, "Kadmas", "25", "Fiction", "Adama")};
}

QJsonObject offerDetail()
{
    // The book value of 500 feeds two checks: the detail page's "500.0 ETB" fact and the deposit
    // page's "ETB 500.00" amount.
    return {{"rental_book_id", 301},
            {"title", "Oromay"},
            {"author_name", "Bealu Girma"},
            {"daily_rental_rate", 15},
            {"book_value", 500},
            {"condition", "good"},
            {"pickup_city", "Adama"},
            {"description", "A clean copy."}};
}

// The whole app on a rentals service whose answers the test sets. A request
// that went through makes the offer's detail report it as pending.
struct RentalsAppFixture : WholeAppFixture {
    // The handler captures this and reads the members at request time, so a fixture has to stay
    // where it was built while the app runs.
    explicit RentalsAppFixture(bool signedIn = true)
    {
        serveAccount(signedIn);
        service.on(kRentalsPagesApi, [this](const HttpRequest &request) {
            if (request.method == "POST") {
                // Answers an empty phone before the flag below is touched, so such a POST never
                // makes the offer pending.
                if (request.field("contact_phone").isEmpty())
                    return HttpReply::json({{"success", false}, {"message", "Contact phone is required"}}, 400);
                // Once set, the flag stays set for the rest of the test. It follows the action in
                // the query and not what requestReply says, so a detail read after a refusal would
                // report a pending request too.
                requested = requested || request.queryValue("action") == QLatin1String("request");
                return requestReply;
            }
            // A read without an id is the list; one with an id gets the same detail object
            // whatever the id is.
            if (!request.hasQuery("id"))
                return list;
            QJsonObject reply{{"success", true},
                              {"item", detail},
                              {"is_owner", isOwner},
                              {"my_rental", myRental},
                              {"payment_info", QJsonObject{{"bank_name", "CBE"}, {"account_number", "1000"}}}};
            // Overwrites the my_rental inserted above, so a sent request wins over the status a
            // test put in myRental.
            if (requested)
                reply.insert("my_rental", QJsonObject{{"status", "pending_approval"}});
            return HttpReply::json(reply);
        });
        // Starting comes after the handler is registered, so requests made from the first page on
        // are answered. The picker is shared with the app, which lets a test queue an image on it
        // later.
        start(signedIn, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    // Counts requests to the rentals endpoint by kind: "post", "detail" or "list". "detail" looks
    // only at the id in the query and does not exclude POSTs, while "list" is whatever is neither.
    // Another word counts 0.
    int requestsWith(const char *kind) const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kRentalsPagesApi)) {
            const bool isDetail = request.hasQuery("id");
            const bool isPost = request.method == "POST";
            count += (qstrcmp(kind, "post") == 0 && isPost) || (qstrcmp(kind, "detail") == 0 && isDetail) ||
                             (qstrcmp(kind, "list") == 0 && !isPost && !isDetail)
                         ? 1
                         : 0;
        }
        return count;
    }

    // Returns once the list has left its loading state, whether it ended in offers, an empty view
    // or a failure. It can return null, so callers check the result.
    RentalsListPage *openList()
    {
        auto *page = open<RentalsListPage>("/rentals");
        // QTRY_VERIFY returns from its enclosing function with no value when it times out, which
        // would not compile in a function returning a pointer. The lambda takes that return: the
        // failure is recorded and the page is still handed back. The comparison relies on every
        // settled status coming after loading in BodyStatus.
        if (page)
            [&] { QTRY_VERIFY(page->statusBody()->status() > BodyStatus::loading); }();
        return page;
    }

    // Waits for content(), so it suits only offers that load. The test of id 0 opens its page
    // directly instead.
    RentalDetailPage *openDetail(int id = 301)
    {
        auto *page = open<RentalDetailPage>(QStringLiteral("/rentals/%1").arg(id));
        if (page)
            [&] { QTRY_VERIFY(page->content() != nullptr); }();
        return page;
    }

    // For pages reached by a click rather than by a route the test opens. On a timeout it returns
    // what it saw last, which is null or a page that is not visible yet.
    template <typename Page> Page *waitForPage()
    {
        Page *shown = nullptr;
        [&] { QTRY_VERIFY((shown = page<Page>()) != nullptr && shown->isVisible()); }();
        return shown;
    }

    HttpReply list = HttpReply::json({{"success", true}, {"items", fourOffers()}});
    QJsonObject detail = offerDetail();
    QJsonValue isOwner = false;
    // A default QJsonValue is null, so by default the reply says that the user has no rental.
    QJsonValue myRental;
    HttpReply requestReply = HttpReply::json({{"success", true}, {"message", "Request sent to the owner"}});
    bool requested = false;
    // Declared with an initialiser, so it exists before the constructor body hands it to the app's
    // configuration.
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    Fixtures fixtures;
};

// Ids in the order the page shows them, so comparing the list checks both filtering and sorting.
QStringList shownIds(const RentalsListPage *page)
{
    QStringList ids;
    for (const RentalListItemEntity &item : page->visibleItems())
        ids << QString::number(item.rentalBookId);
    return ids;
}

QString labelText(QWidget *parent, const QString &name)
{
    auto *label = parent->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

QString emptyText(StatusBody *body)
{
    auto *view = qobject_cast<EmptyView *>(body->view());
    return view ? view->message() : QStringLiteral("<no empty view>");
}

// Collects the messages in the order shown and hides each one, so a second call sees only what was
// queued since. It stops at the first empty text, or after five messages so that it cannot loop
// without end.
QStringList drainRentalSnackBars(QWidget *context)
{
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        const QString text = currentSnackBarText(context);
        if (text.isEmpty())
            break;
        shown.append(text);
        hideCurrentSnackBar(context);
        // The next one shows on the next turn of the event loop.
        QTest::qWait(20);
    }
    return shown;
}

} // namespace

// Slots ending in _data fill the rows for the slot of the same name, which then runs once per row
// with a new fixture each time.
class TestRentalsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the list

    void theListShowsEveryOfferOnceAsCards()
    {
        RentalsAppFixture f(false);
        RentalsListPage *page = f.openList();
        QVERIFY(page);
        // Index 3 is the last of the four offers, so waiting for it means that the loop below
        // finds all its cards.
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(3));
        saveSnapshot(f.app.get(), "rentals_list");
        CatalogGridView *grid = page->grid();
        QStringList prices;
        QStringList badges;
        QStringList metas;
        for (int i = 0; i < 4; ++i) {
            prices << grid->cardAt(i)->shownPrice();
            badges << grid->cardAt(i)->data().badge.value_or("<none>");
            metas << grid->cardAt(i)->data().meta.value_or("<none>");
        }
        // The null rate of 302 turns into "Rent", 12.4 is shown as 12, and the string "25" is read
        // as a number.
        QCOMPARE(prices, (QStringList{"ETB 15/day", "Rent", "ETB 12/day", "ETB 25/day"}));
        // A category of blanks only gives no badge, while " Thriller" keeps its leading space: the
        // text is tested for blanks but not trimmed.
        QCOMPARE(badges, (QStringList{"Fiction", "<none>", " Thriller", "Fiction"}));
        // A blank pickup city is no city.
        QCOMPARE(metas, (QStringList{"Addis Ababa", "Adama", "", "Adama"}));
        QCOMPARE(page->scaffold()->appBar()->title(), QStringLiteral("Rentals"));
        QCOMPARE(f.requestsWith("list"), 1);

        // The sheet offers no language or condition: the rows carry neither.
        page->scaffold()->openFilterSheet();
        // Starts as null because the macro evaluates its condition again and again, assigning the
        // pointer on each try.
        ModalBottomSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = f.app->findChild<ModalBottomSheet *>()) != nullptr);
        QVERIFY(sheet->findChild<QWidget *>("filterCity"));
        QVERIFY(sheet->findChild<QWidget *>("filterCategory"));
        QVERIFY(!sheet->findChild<QWidget *>("filterLanguage"));
        QVERIFY(!sheet->findChild<QWidget *>("filterCondition"));
        QTest::keyClick(sheet, Qt::Key_Escape);
        // The sheet has to be gone before the click below, which is meant for the card and not for
        // something on top of it.
        QTRY_VERIFY(!f.app->findChild<ModalBottomSheet *>());

        // A card opens its offer on top of the list.
        QTest::mouseClick(grid->cardAt(1), Qt::LeftButton);
        auto *detail = f.waitForPage<RentalDetailPage>();
        QVERIFY(detail);
        // Card 1 is the second offer, 302, so this also shows that the card passes its own id
        // rather than the first one.
        QCOMPARE(detail->id(), 302);
    }

    void theListFiltersAndSortsOnThePage_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QStringList>("ids"); // empty: "No rentals match your filters"
        ListFilter search;
        // Matches no title or author; only " Thriller" of 303 contains it, and only when case is
        // ignored.
        search.query = QStringLiteral("thriller");
        QTest::newRow("search reads the category") << search << QStringList{"303"};
        ListFilter range;
        // With 10 to 20, the rates 15 and 12.4 are inside and 25 is outside. 302 has no rate and
        // stays in.
        range.minPrice = 10;
        range.maxPrice = 20;
        QTest::newRow("a rate range keeps offers without a rate") << range << QStringList{"301", "302", "303"};
        ListFilter city;
        city.city = QStringLiteral("Adama");
        QTest::newRow("city") << city << QStringList{"302", "304"};
        ListFilter category;
        category.category = QStringLiteral("Fiction");
        QTest::newRow("category") << category << QStringList{"301", "304"};
        ListFilter cheapest;
        // Ordered by 0 for 302, then 12.4, 15 and 25. The missing rate counts as 0 here, although
        // the range filter above does not drop it for being under 10.
        cheapest.sort = ListSortOption::priceLowHigh;
        QTest::newRow("no rate sorts as 0") << cheapest << QStringList{"302", "303", "301", "304"};
        ListFilter titles;
        // Dertogada, Emegua, Kadmas, Oromay.
        titles.sort = ListSortOption::titleAz;
        QTest::newRow("titles") << titles << QStringList{"303", "302", "304", "301"};
        ListFilter none;
        none.query = QStringLiteral("zzz");
        QTest::newRow("nothing matches") << none << QStringList{};
    }
    void theListFiltersAndSortsOnThePage()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QStringList, ids);
        RentalsAppFixture f(false);
        RentalsListPage *page = f.openList();
        QVERIFY(page);
        page->scaffold()->setFilter(filter);
        // Compared straight after setFilter with no wait, so the filter has to take effect
        // synchronously.
        QCOMPARE(shownIds(page), ids);
        if (ids.isEmpty()) {
            QCOMPARE(page->statusBody()->status(), BodyStatus::empty);
            QCOMPARE(emptyText(page->statusBody()), QStringLiteral("No rentals match your filters"));
        } else {
            QTRY_VERIFY(page->grid() && page->grid()->cardAt(int(ids.size()) - 1));
        }
        // Still the one request from opening the page: filtering works on the rows already loaded
        // and does not ask the service again.
        QCOMPARE(f.requestsWith("list"), 1);
    }

    void noOffersAndAFailedRefreshShowTheirViews()
    {
        RentalsAppFixture f(false);
        f.list = HttpReply::json({{"success", true}, {"items", QJsonArray()}});
        RentalsListPage *page = f.openList();
        QVERIFY(page);
        // Empty whatever the filter.
        ListFilter filter;
        filter.query = QStringLiteral("zzz");
        page->scaffold()->setFilter(filter);
        // A service with no offers has its own message, different from the one for a filter that
        // matches nothing, and it wins even while a filter is set.
        QCOMPARE(emptyText(page->statusBody()), QStringLiteral("No rental books available"));

        // Without this reset the query "zzz" would hide the four offers that come next, and the
        // grid would never show.
        page->scaffold()->setFilter(ListFilter());
        f.list = HttpReply::json({{"success", true}, {"items", fourOffers()}});
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_VERIFY(page->grid());
        // Has no error code, so it is the success flag in the body that has to turn this reply
        // into a failure.
        f.list = HttpReply::json({{"success", false}, {"message", "Rentals are resting"}});
        page->reload();
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        auto *error = qobject_cast<ErrorView *>(page->statusBody()->view());
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Rentals are resting"));
        f.list = HttpReply::json({{"success", true}, {"items", fourOffers()}});
        // The retry button is looked up by type alone, so the error view needs it to be its first
        // push button.
        error->findChild<QPushButton *>()->click();
        QTRY_VERIFY(page->grid());
        // Opening the page, F5, reload() and the retry button make one request each.
        QCOMPARE(f.requestsWith("list"), 4);
    }

    void myRentalsAndListRentalGoThroughSignIn()
    {
        RentalsAppFixture f(false);
        RentalsListPage *page = f.openList();
        QVERIFY(page);
        page->findChild<QPushButton *>("rentalsMine")->click();
        QTRY_VERIFY(f.router().location().startsWith("/login"));
        // The page the guest wanted travels in the login location with its slash percent-encoded,
        // which is why the check looks for %2F.
        QVERIFY(f.router().location().contains("rentals%2Fmine"));
    }

    // ---- the detail

    void anOfferShowsItsFactsAndReport()
    {
        RentalsAppFixture f;
        // Blanks rather than an empty string: the heading stays for these, while
        // emptyFactsAreLeftOut shows that "" removes it.
        f.detail.insert("description", "   ");
        RentalDetailPage *page = f.openDetail();
        QVERIFY(page);
        saveSnapshot(f.app.get(), "rental_detail");
        QCOMPARE(page->appBar()->title(), QStringLiteral("Rental"));
        QCOMPARE(labelText(page, "rentalTitle"), QStringLiteral("Oromay"));
        // The rate line drops the decimals of a whole number, while the facts below keep one: 15
        // against 15.0.
        QCOMPARE(labelText(page, "rentalRate"), QStringLiteral("15 ETB / day"));
        QCOMPARE(labelText(page, "rentalFactBook"), QStringLiteral("500.0 ETB"));
        QCOMPARE(labelText(page, "rentalFactDaily"), QStringLiteral("15.0 ETB"));
        QCOMPARE(labelText(page, "rentalFactCondition"), QStringLiteral("good"));
        QCOMPARE(labelText(page, "rentalFactPickup"), QStringLiteral("Adama"));
        // Blanks still show the heading.
        QCOMPARE(labelText(page, "rentalDescriptionHeading"), QStringLiteral("Description"));
        QVERIFY(page->moderationMenu()->isVisible());
        QCOMPARE(page->moderationMenu()->options().contentType, QStringLiteral("rental"));
        QCOMPARE(page->moderationMenu()->options().contentId, 301);
        QVERIFY(!page->moderationMenu()->offersBlock());
    }

    void emptyFactsAreLeftOut()
    {
        RentalsAppFixture f;
        // Replaces the whole object, so the rate and the book value are missing altogether.
        // Missing amounts show a dash, whereas empty text facts lose their label.
        f.detail = {{"rental_book_id", 301}, {"title", "Oromay"},    {"condition", ""},
                    {"pickup_city", ""},     {"pickup_address", ""}, {"description", ""}};
        RentalDetailPage *page = f.openDetail();
        QVERIFY(page);
        QCOMPARE(labelText(page, "rentalRate"), QStringLiteral("— ETB / day"));
        QCOMPARE(labelText(page, "rentalFactBook"), QStringLiteral("— ETB"));
        QCOMPARE(labelText(page, "rentalFactCondition"), QStringLiteral("<none>"));
        QCOMPARE(labelText(page, "rentalFactPickup"), QStringLiteral("<none>"));
        QCOMPARE(labelText(page, "rentalDescriptionHeading"), QStringLiteral("<none>"));
    }

    void theActionsFollowOwnerAndRequest_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QJsonValue>("myRental");
        QTest::addColumn<int>("actions");
        QTest::addColumn<QString>("shown"); // object name of the notice or button that shows
        const QJsonValue none;
        const auto status = [](const char *text) { return QJsonValue(QJsonObject{{"status", text}}); };
        // Being the owner takes precedence over the pending request in the same reply.
        QTest::newRow("owner with a request of their own")
            << true << status("pending") << int(RentalDetailActions::owner) << "rentalOwnerNotice";
        // This row and the next use other letter cases, so the status has to be compared without
        // regard to case.
        QTest::newRow("Pending in capitals")
            << false << status("Pending") << int(RentalDetailActions::pendingRequest) << "rentalPendingNotice";
        QTest::newRow("approved") << false << status("APPROVED") << int(RentalDetailActions::activeRental)
                                  << "rentalActiveNotice";
        QTest::newRow("rejected asks again")
            << false << status("rejected") << int(RentalDetailActions::request) << "rentalRequest";
        QTest::newRow("no request") << false << none << int(RentalDetailActions::request) << "rentalRequest";
    }
    void theActionsFollowOwnerAndRequest()
    {
        QFETCH(bool, owner);
        QFETCH(QJsonValue, myRental);
        QFETCH(int, actions);
        QFETCH(QString, shown);
        RentalsAppFixture f;
        f.isOwner = owner;
        f.myRental = myRental;
        RentalDetailPage *page = f.openDetail();
        QVERIFY(page);
        QCOMPARE(int(page->content()->actions()), actions);
        QVERIFY(page->findChild<QWidget *>(shown));
        const QStringList all{"rentalOwnerNotice", "rentalPendingNotice", "rentalActiveNotice", "rentalRequest",
                              "rentalEdit",        "rentalIncoming",      "rentalViewMine"};
        // Counts how many of the names above exist. Together with the check of shown, this catches
        // an extra block left on the page as well as a missing one.
        int blocks = 0;
        for (const QString &name : all)
            blocks += page->findChild<QWidget *>(name) ? 1 : 0;
        // The owner's notice comes with its two buttons; the others with one or none.
        QCOMPARE(blocks, actions == int(RentalDetailActions::owner)     ? 3
                         : actions == int(RentalDetailActions::request) ? 1
                                                                        : 2);
        if (owner) {
            page->findChild<QPushButton *>("rentalIncoming")->click();
            QTRY_VERIFY(f.router().location().startsWith("/rentals/mine"));
        }
    }

    void anIdOfZeroIsNotFoundWithoutARequest()
    {
        RentalsAppFixture f;
        // openDetail would wait for content(), but this page is expected to end in the empty view.
        auto *page = f.open<RentalDetailPage>("/rentals/0");
        QVERIFY(page);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::empty);
        QCOMPARE(emptyText(page->statusBody()), QStringLiteral("Not found"));
        QVERIFY(!page->moderationMenu()->isVisible());
        // Nothing is asked: a pause, as there is no answer to wait for.
        QTest::qWait(50);
        QCOMPARE(f.requestsWith("detail"), 0);
    }

    void aGuestRequestingGoesToSignInAndBack()
    {
        RentalsAppFixture f(false);
        RentalDetailPage *page = f.openDetail();
        QVERIFY(page);
        page->content()->requestButton()->click();
        QTRY_VERIFY(f.router().location().startsWith("/login"));
        // The offer's own path goes along to the login page, so that signing in can lead back to
        // it.
        QVERIFY(f.router().location().contains("rentals%2F301"));
        QCOMPARE(f.requestsWith("post"), 0);
    }

    // ---- the deposit

    void aRequestIsSentAndTheOfferShowsItPending()
    {
        RentalsAppFixture f;
        HttpReply slow = f.requestReply;
        // The delay keeps the POST open long enough for the checks after submit() to see the
        // requesting state and the disabled button.
        slow.delayMs = 200;
        f.requestReply = slow;
        RentalDetailPage *detail = f.openDetail();
        QVERIFY(detail);
        detail->content()->requestButton()->click();
        auto *deposit = f.waitForPage<RentalDepositPage>();
        QVERIFY(deposit);
        PaymentProofForm *form = deposit->form();
        QCOMPARE(form->appBar()->title(), QStringLiteral("Rent \"Oromay\""));
        QCOMPARE(labelText(deposit, "rentalDepositAmount"), QStringLiteral("ETB 500.00"));
        QVERIFY(form->amountField()->isHidden());
        QVERIFY(form->findChild<QWidget *>("payToCard"));

        // A 21st character is not taken.
        QLineEdit *phone = deposit->phoneField()->lineEdit();
        phone->setFocus();
        // Types 22 characters, counting the spaces, so the limit has to cut the text while it is
        // being typed.
        QTest::keyClicks(phone, QStringLiteral("  0911 22 33 44 5555 6"));
        QCOMPARE(phone->text().size(), RentalDepositPage::kContactPhoneMaxLength);
        // Spaces at both ends, so that the check of contact_phone below shows they are trimmed
        // while the inner ones stay.
        phone->setText(QStringLiteral("  0911 22 33 44  "));
        form->referenceField()->setText("TX-77");
        // The answer has to be queued before the pick starts, as the form asks the picker during
        // pickScreenshot().
        f.picker->answer({f.fixtures.image("receipt.png", 60, 120)});
        runTask(form->pickScreenshot());
        saveSnapshot(f.app.get(), "rental_deposit");

        // Not passed to runTask, unlike in the next test, because the checks below need the
        // request while it is still under way.
        form->submit();
        // The offer beneath says the request is under way.
        QTRY_COMPARE(detail->bloc()->state().status, RentalDetailStatus::requesting);
        QCOMPARE(detail->content()->requestButton()->text(), QStringLiteral("Sending…"));
        QVERIFY(!detail->content()->requestButton()->isEnabled());

        // The same page object as before: the deposit page closes and uncovers the detail rather
        // than opening a new one.
        QTRY_COMPARE(f.page<RentalDetailPage>(), detail);
        QTRY_VERIFY(detail->content() && detail->findChild<QWidget *>("rentalPendingNotice"));
        QCOMPARE(labelText(detail, "rentalPendingNoticeText"), QStringLiteral("Your request is awaiting approval."));
        QCOMPARE(f.requestsWith("post"), 1);
        // A detail read may already have followed the POST and be the last request. The POST is
        // then taken by position, as the third request to this endpoint, so a change in how many
        // reads come before it would break this line.
        const HttpRequest sent = f.service.last(kRentalsPagesApi).method == "POST"
                                     ? f.service.last(kRentalsPagesApi)
                                     : f.service.requestsTo(kRentalsPagesApi).at(2);
        QCOMPARE(sent.field("contact_phone"), QStringLiteral("0911 22 33 44"));
        // An empty and a null QString compare equal, so this holds whether the field is sent blank
        // or left out.
        QCOMPARE(sent.field("message"), QString());
        QCOMPARE(sent.field("payment_reference"), QStringLiteral("TX-77"));
        QCOMPARE(sent.parts().last().name, QStringLiteral("payment_screenshot"));
        QVERIFY(drainRentalSnackBars(detail).contains("Request sent to the owner"));
    }

    void aBlankPhoneOrARefusalKeepsTheForm()
    {
        RentalsAppFixture f;
        // With no book value the deposit shows as 0.00, and the form can still be submitted.
        f.detail.remove("book_value");
        f.requestReply = HttpReply::json({{"success", false}, {"message", "This book was just rented"}}, 409);
        RentalDetailPage *detail = f.openDetail();
        QVERIFY(detail);
        detail->content()->requestButton()->click();
        auto *deposit = f.waitForPage<RentalDepositPage>();
        QVERIFY(deposit);
        QCOMPARE(labelText(deposit, "rentalDepositAmount"), QStringLiteral("ETB 0.00"));
        PaymentProofForm *form = deposit->form();
        form->referenceField()->setText("TX-1");
        f.picker->answer({f.fixtures.image("receipt.png", 60, 120)});
        runTask(form->pickScreenshot());

        deposit->phoneField()->setText(QStringLiteral("   "));
        runTask(form->submit());
        // The fixture's own 400 reply uses the same words, so the text alone does not tell who
        // refused. The count of 0 below does: the page stopped the blank phone before sending
        // anything.
        QCOMPARE(drainRentalSnackBars(deposit), QStringList{"Contact phone is required"});
        QCOMPARE(f.requestsWith("post"), 0);

        deposit->phoneField()->setText(QStringLiteral("0911223344"));
        deposit->messageField()->setText(QStringLiteral("  Can I pick it up Friday?  "));
        runTask(form->submit());
        // Exactly one message, because the earlier drain already removed the one about the phone.
        QCOMPARE(drainRentalSnackBars(deposit), QStringList{"This book was just rented"});
        // After a refusal the same deposit page stays open with what was typed, so the user can
        // try again.
        QCOMPARE(f.page<RentalDepositPage>(), deposit);
        QVERIFY(!form->isSubmitting());
        QCOMPARE(deposit->phoneField()->text(), QStringLiteral("0911223344"));
        QCOMPARE(form->referenceField()->text(), QStringLiteral("TX-1"));
        // The refused POST is the last request here, with no detail read after it, and its message
        // arrives trimmed.
        QCOMPARE(f.service.last(kRentalsPagesApi).field("message"), QStringLiteral("Can I pick it up Friday?"));
        // The detail keeps its offer and its request button.
        QCOMPARE(detail->bloc()->state().status, RentalDetailStatus::success);
        // The fixture's flag is set by now, so a detail read after the refusal would have brought
        // the pending notice in place of this button.
        QVERIFY(detail->content()->requestButton()->isEnabled());
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included
// here, after the class definition.
KIRU_TEST_MAIN(TestRentalsPages)
#include "tst_rentals_pages.moc"
