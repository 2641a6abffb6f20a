/*
 * Drives the events list, detail and form pages inside the whole app, on a fake web service and
 * with the time held at `kNow`. The fixture's handlers answer from its own fields at the moment of
 * each request, so a test fills those fields before it opens a page, and a later change shows only
 * after a reload. The opening helpers go to a route and wait for loading to end. Tests then act on
 * the widgets and check the shown texts, the requests sent and the route reached.
 */
#include <QCalendarWidget>
#include <QJsonArray>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

#include "core/widgets/events/event_countdown.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/events/events_backend.h"
#include "features/events/presentation/pages/event_detail_page.h"
#include "features/events/presentation/pages/event_form_page.h"
#include "features/events/presentation/pages/events_list_page.h"
#include "features/events/presentation/widgets/event_card_grid.h"
#include "features/events/presentation/widgets/event_date_time_dialog.h"
#include "features/events/presentation/widgets/event_list_card.h"
#include "support/fake_pickers.h"
#include "support/manual_view_clock.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// How far a snack bar may scroll a focused control up to keep it in sight:
// about the height of one bar and its margin.
constexpr int kSnackLiftAllowance = 80;

// Date texts expected below, such as "Dec 4, 2026 · 12:00 PM", are worked out from this moment and
// change with it.
const QDateTime kNow(QDate(2026, 12, 1), QTime(12, 0));

// Gives a time relative to `kNow` in the format the service uses. Negative minutes lie in the
// past: at(-60) is "2026-12-01 11:00:00".
QString at(qint64 minutes)
{
    return kNow.addSecs(minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// By default the event is free and starts three days ahead, at noon on 4 December, so it counts as
// upcoming.
QJsonObject pageEventJson(int id, const QString &title, QJsonObject more = {})
{
    QJsonObject json{{"event_id", id}, {"title", title}, {"event_date", at(3 * 24 * 60)}, {"is_free", 1}};
    // Inserting replaces a key that already exists, so `more` can override the defaults, for
    // example with `is_free` 0.
    for (auto it = more.begin(); it != more.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// The events app on a fake web service, signed in as user 7 or a guest, at
// a fixed "now".
struct EventsAppFixture : WholeAppFixture {
    explicit EventsAppFixture(bool signedIn = true)
    {
        // Installed before the app starts, so its pages work with the fixed time from the
        // beginning.
        clock = ManualViewClock::install(kNow);
        serveAccount(signedIn);
        // The order of the checks sorts the requests that share this path: saves, then categories,
        // then one event, and whatever is left is a list.
        service.on(kEventsApi, [this](const HttpRequest &request) {
            if (request.method == "POST")
                return saveReply;
            if (request.queryValue("action") == QLatin1String("categories"))
                return HttpReply::json({{"success", true}, {"categories", categories}});
            if (request.hasQuery("id")) {
                const QString id = request.queryValue("id");
                // An id without an entry in `details` answers as not found, which is how a test
                // gets a failed load.
                if (!details.contains(id))
                    return HttpReply::json({{"success", false}, {"message", "Event not found"}}, 404);
                return HttpReply::json({{"success", true}, {"event", details.value(id).toObject()}});
            }
            return HttpReply::json({{"success", true}, {"events", request.hasQuery("include_past") ? all : upcoming}});
        });
        service.on(kAttendApi, [this](const HttpRequest &) {
            // Only event 5 is changed, so attendance tests in the app must use that id. The next
            // load of it then says registered.
            QJsonObject shown = details.value("5").toObject();
            shown.insert("user_registered", true);
            details.insert("5", shown);
            return HttpReply::json({{"success", true}});
        });
        // The members already have their initial values when this body runs, so the picker exists
        // by the time it is handed over.
        start(signedIn, [this](ContainerConfig &config) { config.imagePicker = picker; });
    }

    // Takes the fixed clock out again, so it does not outlive the fixture that installed it.
    ~EventsAppFixture() { ViewClock::install(nullptr); }

    EventsListPage *openList()
    {
        auto *page = open<EventsListPage>(QStringLiteral("/events"));
        // A failing QTRY_VERIFY returns without a value, which a function returning a pointer does
        // not allow, hence the lambda. It leaves only the lambda, so the helper still returns,
        // possibly with null.
        [&] { QTRY_VERIFY(page && page->statusBody()->status() != BodyStatus::loading); }();
        return page;
    }

    // Waits for loading to end, not for success, so a page that shows an error is returned as
    // well.
    EventDetailPage *openEvent(int id)
    {
        auto *page = open<EventDetailPage>(QStringLiteral("/events/%1").arg(id));
        [&] { QTRY_VERIFY(page && page->statusBody()->status() != BodyStatus::loading); }();
        return page;
    }

    // Waiting here means that the categories and, for an edit, the loaded values are in place
    // before a test touches the fields.
    EventFormPage *openForm(const QString &location)
    {
        auto *page = open<EventFormPage>(location);
        [&] { QTRY_VERIFY(page && !page->isLoading()); }();
        return page;
    }

    // Loads of one event (the list beneath a detail page loads too).
    int detailLoads() const
    {
        int loads = 0;
        // The `id` parameter marks a load of one event; list and category requests on the same
        // path lack it and add 0.
        for (const HttpRequest &request : service.requestsTo(kEventsApi))
            loads += request.hasQuery("id");
        return loads;
    }

    // Gives the creations and updates in the order sent. Attendance requests use another path and
    // are not among them.
    QList<HttpRequest> posts() const
    {
        QList<HttpRequest> sent;
        for (const HttpRequest &request : service.requestsTo(kEventsApi))
            if (request.method == "POST")
                sent << request;
        return sent;
    }

    std::shared_ptr<ManualViewClock> clock;
    // Answers list requests that do not ask for past events; `all` answers those that do.
    QJsonArray upcoming;
    QJsonArray all;
    // Holds the single events, keyed by their id as a text, such as "5".
    QJsonObject details;
    // The form offers these in this order, and "General" is what a new form sends when nothing
    // else is chosen.
    QJsonArray categories{QJsonObject{{"name", "General"}}, QJsonObject{{"name", "Workshop"}}};
    // The answer to every save. Its id decides which page follows: 7 leads to /events/7.
    HttpReply saveReply = HttpReply::json({{"success", true}, {"event_id", 7}});
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    Fixtures fixtures;
};

// Returns a marker when another view is shown, so a failed comparison tells what was wrong and
// nothing null is used.
QString emptyText(StatusBody *body)
{
    auto *view = qobject_cast<EmptyView *>(body->view());
    return view ? view->message() : QStringLiteral("<no empty view>");
}

// Reads the filtered events and not the cards, so the result can be compared right after a filter
// or tab change, without waiting for the grid.
QStringList visibleTitles(const EventsListPage *page)
{
    QStringList titles;
    for (const EventEntity &shown : page->visibleEvents())
        titles << shown.title;
    return titles;
}

// Picks a day and time through the form's dialog.
void pickThroughDialog(EventFormPage *form, bool forEnd, const QDateTime &when)
{
    // The call returns while the dialog is still open, which lets the lines below set its values
    // and accept it.
    form->pickDate(forEnd);
    EventDateTimeDialog *dialog = form->dateDialog();
    // On failure this leaves only the helper; the calling test goes on with no date picked.
    QVERIFY(dialog);
    dialog->calendar()->setSelectedDate(when.date());
    dialog->timeEdit()->setTime(when.time());
    dialog->accept();
}

// A create form filled so that it passes every check.
void fillValidForm(EventFormPage *form)
{
    form->titleField()->setText(QStringLiteral("Poetry night"));
    form->descriptionField()->setText(QStringLiteral("An evening of poems and live music."));
    // A city alone satisfies the rule that asks for a place or the online mark.
    form->cityField()->setText(QStringLiteral("Addis Ababa"));
    pickThroughDialog(form, false, kNow.addDays(3));
}

} // namespace

// Each test builds a fixture of its own, so every case and every row starts with a new app and its
// own served data.
class TestEventsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each row, and so before the app starts. Qt then uses test
    // locations for its standard paths, which keeps the user's own files out of reach.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void emptyTextsPerTabAndSearch_data()
    {
        QTest::addColumn<QJsonArray>("upcoming");
        QTest::addColumn<QJsonArray>("all");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("upcomingText");
        QTest::addColumn<QString>("allText");
        // Without a search each tab has its own text.
        QTest::newRow("nothing at all") << QJsonArray() << QJsonArray() << QString() << "No upcoming events"
                                        << "No events found";
        // With a search both tabs give the same text, even though the second tab holds one event
        // more.
        QTest::newRow("search matching nothing")
            << QJsonArray{pageEventJson(1, "Poetry night")}
            << QJsonArray{pageEventJson(1, "Poetry night"), pageEventJson(2, "Old fair")} << "zzz"
            << "No events match your filters"
            << "No events match your filters";
    }
    void emptyTextsPerTabAndSearch()
    {
        QFETCH(QJsonArray, upcoming);
        QFETCH(QJsonArray, all);
        QFETCH(QString, search);
        EventsAppFixture f;
        f.upcoming = upcoming;
        f.all = all;
        EventsListPage *page = f.openList();
        // The first row sets an empty query, which must count as no filter: it still expects the
        // plain texts.
        page->scaffold()->setFilter(page->scaffold()->filter().withQuery(search));
        QTEST(emptyText(page->statusBody()), "upcomingText");
        // Index 1 is the tab with every event. Nothing is waited for, as both lists were loaded
        // together.
        page->tabs()->setCurrentIndex(1);
        QTEST(emptyText(page->statusBody()), "allText");
    }

    // The second list holds the past events too; the city criterion reads a
    // location when the event names no city; cards say what a user reads.
    void tabsFilterAndCards()
    {
        EventsAppFixture f;
        // Each event covers one way a card is worded: no registrations, online with a city, a
        // location without a city, and paid without a price.
        f.upcoming = {
            pageEventJson(1, "Poetry night", {{"city", "Addis Ababa"}, {"registered_count", 0}}),
            pageEventJson(2, "Author talk", {{"is_online", 1}, {"city", "Addis Ababa"}, {"registered_count", 12}}),
            pageEventJson(3, "Reading club",
                          {{"location", "Hawassa, Lewi Hall"}, {"is_free", 0}, {"ticket_price", "150"}}),
            pageEventJson(4, "Auction preview", {{"is_free", 0}, {"category", "Book Fair"}})};
        f.all = f.upcoming;
        // Thirty days in the past and only in the full list, so it must not show on the first tab.
        f.all.append(pageEventJson(9, "Old fair", {{"event_date", at(-30 * 24 * 60)}}));
        EventsListPage *page = f.openList();
        QCOMPARE(visibleTitles(page), (QStringList{"Poetry night", "Author talk", "Reading club", "Auction preview"}));
        // The cards may appear later than the events themselves, so they are waited for.
        QTRY_COMPARE(page->grid()->shownCards().size(), 4);

        const EventCardTexts poetry = page->grid()->cardAt(0)->texts();
        QCOMPARE(poetry.price, QStringLiteral("Free"));
        QCOMPARE(poetry.place, std::optional<QString>(QStringLiteral("Addis Ababa")));
        // Zero registrations give no text at all, while 12 give "12 going".
        QCOMPARE(poetry.going, std::optional<QString>());
        QCOMPARE(poetry.dateLine, std::optional<QString>(QStringLiteral("Dec 4, 2026 · 12:00 PM")));
        const EventCardTexts online = page->grid()->cardAt(1)->texts();
        // The online mark wins over the city that this event also has.
        QCOMPARE(online.place, std::optional<QString>(QStringLiteral("Online")));
        QVERIFY(online.online);
        QCOMPARE(online.going, std::optional<QString>(QStringLiteral("12 going")));
        QCOMPARE(page->grid()->cardAt(2)->texts().price, QStringLiteral("ETB 150"));
        QCOMPARE(page->grid()->cardAt(2)->texts().place, std::optional<QString>(QStringLiteral("Hawassa, Lewi Hall")));
        // Paid but without a known price, so the card shows a word in place of an amount.
        QCOMPARE(page->grid()->cardAt(3)->texts().price, QStringLiteral("Tickets"));
        QCOMPARE(page->grid()->cardAt(3)->texts().category, std::optional<QString>(QStringLiteral("Book Fair")));
        QVERIFY(page->grid()->cardAt(0)->countdown()->isTicking());
        saveSnapshot(f.app.get(), QStringLiteral("events_list"));

        ListFilter city = page->scaffold()->filter();
        // Only the third event matches: it has no city, and its location "Hawassa, Lewi Hall" is
        // read instead.
        city.city = QStringLiteral("Hawassa");
        page->scaffold()->setFilter(city);
        QCOMPARE(visibleTitles(page), QStringList{"Reading club"});
        // Cleared first because the criteria add up: the online event is in Addis Ababa, so with
        // Hawassa still set nothing would be left.
        city.city.clear();
        city.isOnlineOnly = true;
        page->scaffold()->setFilter(city);
        QCOMPARE(visibleTitles(page), QStringList{"Author talk"});
        page->scaffold()->setFilter(ListFilter{});

        page->tabs()->setCurrentIndex(1);
        QCOMPARE(visibleTitles(page).last(), QStringLiteral("Old fair"));

        QTest::keyClick(page, Qt::Key_F5);
        // One load of the list makes two requests, one for upcoming and one for every event.
        // Opening the page made 2 and F5 makes 2 more.
        QTRY_COMPARE(f.service.requestCount(kEventsApi), 4);

        page->tabs()->setCurrentIndex(0);
        // The reload and the tab change can replace the grid, so it is looked up again until the
        // second card exists.
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(1));
        QTest::mouseClick(page->grid()->cardAt(1), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/events/2"));
    }

    void listFailureOffersRetry()
    {
        EventsAppFixture f;
        // Set before the page opens, so that its very first load fails.
        f.service.reply(kEventsApi, {{"success", false}}, 500);
        EventsListPage *page = f.openList();
        auto *error = qobject_cast<ErrorView *>(page->statusBody()->view());
        QVERIFY(error);
        QVERIFY(!error->message().isEmpty() && !error->message().startsWith(QStringLiteral("Exception")));
    }

    void detailChipsAndAttendance_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("attendance");
        // Without an end the start decides: 11:00 is before the fixed noon, so the event is over.
        // Unlike on a card, a count of 0 is shown here.
        QTest::newRow("started without an end has ended")
            << pageEventJson(5, "Fair", {{"event_date", at(-60)}, {"city", "Adama"}, {"registered_count", 0}})
            << QStringList{"Dec 1, 2026 · 11:00 AM", "Adama", "Free entry", "0 registered"} << "This event has ended";
        // The end at 13:00 keeps the event open. The online chip takes the place of the hall, and
        // with no price known the chip just says "Paid".
        QTest::newRow("live, not registered")
            << pageEventJson(5, "Fair",
                             {{"event_date", at(-60)},
                              {"event_end_date", at(60)},
                              {"is_online", 1},
                              {"location", "Hall"},
                              {"is_free", 0}})
            << QStringList{"Dec 1, 2026 · 11:00 AM", "Online event", "Paid"} << "Attend event";
        // The location is preferred to the city, so "Hall" shows and "Adama" does not.
        QTest::newRow("live, registered")
            << pageEventJson(5, "Fair",
                             {{"event_date", at(-60)},
                              {"event_end_date", at(60)},
                              {"user_registered", true},
                              {"location", "Hall"},
                              {"city", "Adama"},
                              {"is_free", 0},
                              {"ticket_price", 150.5}})
            << QStringList{"Dec 1, 2026 · 11:00 AM", "Hall", "ETB 150.5"} << "Cancel attendance";
        // 3000 minutes are 50 hours, which leads from noon on 1 December back to 10:00 on 29
        // November. The end, 2000 minutes back, has passed too.
        QTest::newRow("ended and attended")
            << pageEventJson(5, "Fair",
                             {{"event_date", at(-3000)}, {"event_end_date", at(-2000)}, {"is_registered", 1}})
            << QStringList{"Nov 29, 2026 · 10:00 AM", "Free entry"} << "This event has ended · you attended";
        // A date that cannot be read cannot be judged as over, so attending stays possible.
        QTest::newRow("unparsable date shown as sent") << pageEventJson(5, "Fair", {{"event_date", "next spring"}})
                                                       << QStringList{"next spring", "Free entry"} << "Attend event";
    }
    void detailChipsAndAttendance()
    {
        QFETCH(QJsonObject, json);
        EventsAppFixture f;
        f.details.insert("5", json);
        EventDetailPage *page = f.openEvent(5);
        QVERIFY(page->body());
        QTEST(page->body()->chipTexts(), "chips");
        QTEST(page->body()->attendanceText(), "attendance");
    }

    void signedOutAttendGoesToSignIn()
    {
        EventsAppFixture f(false);
        f.details.insert("5", pageEventJson(5, "Fair"));
        EventDetailPage *page = f.openEvent(5);
        QVERIFY(page->body() && page->body()->attendanceButton());
        QTest::mouseClick(page->body()->attendanceButton(), Qt::LeftButton);
        QTRY_VERIFY(f.router().location().startsWith(QStringLiteral("/login")));
        // The sign-in route carries the event's own route in `next`, with its slashes
        // percent-encoded.
        QVERIFY(f.router().location().contains(QStringLiteral("next=%2Fevents%2F5")));
        // A guest's click must not reach the service.
        QCOMPARE(f.service.requestCount(kAttendApi), 0);
    }

    void attendShowsTheOutcomeAndReloads()
    {
        EventsAppFixture f;
        f.details.insert("5", pageEventJson(5, "Fair", {{"registered_count", 3}}));
        EventDetailPage *page = f.openEvent(5);
        saveSnapshot(f.app.get(), QStringLiteral("event_detail"));
        // Counted after the first load, so the check at the end sees exactly the one reload.
        const int loads = f.detailLoads();
        QTest::mouseClick(page->body()->attendanceButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Registered"));
        // The body is asked for anew on each try, since the reload may remove or replace it.
        QTRY_VERIFY(page->body() && page->body()->attendanceText() == QStringLiteral("Cancel attendance"));
        QCOMPARE(f.service.last(kAttendApi).json().value("action"), QJsonValue("register"));
        QCOMPARE(f.detailLoads(), loads + 1);
    }

    // The reload after an attendance change keeps the page where it was, so
    // the new attendance box stays in view.
    void attendingKeepsTheScrollPosition()
    {
        EventsAppFixture f;
        f.details.insert("5", pageEventJson(5, "Fair", {{"registered_count", 3}}));
        // A low window makes the content taller than the view; without that there would be nothing
        // to scroll.
        f.app->resize(1000, 480);
        EventDetailPage *page = f.openEvent(5);
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("eventDetailScroll"));
        QVERIFY(scroll);
        // The range is known only after the layout has run, so it is waited for.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QWidget *button = page->body()->attendanceButton();
        scroll->ensureWidgetVisible(button);
        const int kept = scroll->verticalScrollBar()->value();
        // From position 0 the test would prove nothing, as a jump to the top would look the same.
        QVERIFY(kept > 0);
        const int loads = f.detailLoads();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(f.detailLoads(), loads + 1);
        QTRY_VERIFY(page->body() && page->body()->attendanceText() == QStringLiteral("Cancel attendance"));
        // Looked up again because the reload may have built a new scroll area.
        auto *now = page->findChild<QScrollArea *>(QStringLiteral("eventDetailScroll"));
        // Where it was, unless the new page is too short to scroll that far;
        // the "registered" bar may lift the focused button out from under it
        // by its own height, but the page never jumps back to its top.
        const auto keptOrLifted = [&] {
            // For instance, with 200 kept and a new maximum of 150 the expected value is 150, and
            // anything from 150 to 230 passes.
            const int value = now->verticalScrollBar()->value();
            const int expected = std::min(kept, now->verticalScrollBar()->maximum());
            return value >= expected && value <= expected + kSnackLiftAllowance;
        };
        QTRY_VERIFY(keptOrLifted());
        // If the new page could not scroll at all, the check above would accept 0; this one does
        // not.
        QVERIFY(now->verticalScrollBar()->value() > 0);
        // The button's rectangle is moved into the viewport's coordinates; it is enough that part
        // of it is in view.
        QTRY_VERIFY(now->viewport()->rect().intersects(
            QRect(page->body()->attendanceButton()->mapTo(now->viewport(), QPoint(0, 0)),
                  page->body()->attendanceButton()->size())));
    }

    // The attendance box is rebuilt under the button that acted; the focus
    // stays in the event, so the next Space never reaches a Back button.
    void attendingByKeyboardStaysOnTheEvent()
    {
        EventsAppFixture f;
        f.details.insert("5", pageEventJson(5, "Fair", {{"registered_count", 3}}));
        EventDetailPage *page = f.openEvent(5);
        // Keyboard focus is only dependable in an active window, so the test waits for that before
        // it sets the focus.
        page->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
        const QString location = f.router().location();
        page->body()->attendanceButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->body()->attendanceButton(), Qt::Key_Space);
        QTRY_VERIFY(page->body() && page->body()->attendanceText() == QStringLiteral("Cancel attendance"));
        // The next Space stays in the event: the focus is in the page and on
        // no button but the new attendance one (the app bar's Back is in the
        // page too). The window's own focus is read: the snack bar that says
        // "registered" may take the activation from an offscreen window.
        // Sometimes the focus is left on nothing while the box is rebuilt;
        // Space then reaches the window, which must not go back either.
        QTest::qWait(50);
        QWidget *focus = page->window()->focusWidget();
        QVERIFY(!focus || page->isAncestorOf(focus));
        QVERIFY(!qobject_cast<QAbstractButton *>(focus) || focus == page->body()->attendanceButton());
        // On the new attendance button this Space may start another attendance action. That is
        // allowed; only the route is checked afterwards.
        QTest::keyClick(focus ? focus : page->window(), Qt::Key_Space);
        // Nothing to wait for: a wrong reaction gets a short moment to show.
        QTest::qWait(100);
        QCOMPARE(f.router().location(), location);
    }

    void editOnlyForTheCreator_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("creator");
        QTest::addColumn<bool>("shown");
        // The creator is 7, the id used when signed in, so the event's creator alone must not
        // bring up the button.
        QTest::newRow("guest") << false << 7 << false;
        QTest::newRow("another user") << true << 8 << false;
        // The id 0 stands for no creator and must not match anybody.
        QTest::newRow("no creator") << true << 0 << false;
        QTest::newRow("creator") << true << 7 << true;
    }
    void editOnlyForTheCreator()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, creator);
        EventsAppFixture f(signedIn);
        f.details.insert("5", pageEventJson(5, "Fair", {{"user_id", creator}}));
        EventDetailPage *page = f.openEvent(5);
        // A widget is visible only when its parents are too, so this also needs the page itself to
        // be on screen.
        QTEST(page->editButton()->isVisible(), "shown");
    }

    void validationStopsAtTheFirstRule_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("withStart");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // Exactly 20 characters, the shortest description that passes.
        const QString twenty = QStringLiteral("Twenty characters ok");
        // The spaces do not count: " Talk " has four characters left, one too few.
        QTest::newRow("title of four") << " Talk " << twenty << false << "Title (5+) and description (20+) are required"
                                       << "eventFormTitle";
        // Without its outer spaces this has 19 characters. The message is the same as for the
        // title, but the field named is the description.
        QTest::newRow("description of nineteen")
            << "Poetry"
            << " Nineteen characters " << false << "Title (5+) and description (20+) are required"
            << "eventFormDescription";
        // The place is missing as well, yet only the start is reported, which shows that the start
        // is checked first.
        QTest::newRow("no start") << "Poetry" << twenty << false << "Please choose an event date"
                                  << "eventFormStart";
        QTest::newRow("no place") << "Poetry" << twenty << true << "Add a location or mark as online"
                                  << "eventFormLocation";
    }
    void validationStopsAtTheFirstRule()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(bool, withStart);
        EventsAppFixture f;
        EventFormPage *form = f.openForm(QStringLiteral("/events/create"));
        form->titleField()->setText(title);
        form->descriptionField()->setText(description);
        // Only the last row needs a start, to get past the date rule and reach the one about the
        // place.
        if (withStart)
            pickThroughDialog(form, false, kNow.addDays(2));
        form->submit();
        // Read without waiting: the form refuses before any request is made.
        QTEST(currentSnackBarText(form), "message");
        QVERIFY(f.posts().isEmpty());
        // The rule names its field: the message shows under it, which takes
        // the focus.
        QFETCH(QString, field);
        auto *refused = form->findChild<QWidget *>(field);
        QVERIFY(refused);
        QTEST(fieldRefusal(refused), "message");
        QWidget *focus = nullptr;
        // The focus may sit on an inner editor of the field, so a child of the refused widget
        // counts too.
        QTRY_VERIFY((focus = form->window()->focusWidget()) && (focus == refused || refused->isAncestorOf(focus)));
    }

    // What is sent: an online event needs no place and still sends a typed
    // one; prices lose their commas; an unreadable price is left out; a
    // cover makes the request multipart.
    void formSendsWhatWasEntered()
    {
        EventsAppFixture f;
        EventFormPage *form = f.openForm(QStringLiteral("/events/create"));
        QCOMPARE(form->categories(), (QStringList{"General", "Workshop"}));
        fillValidForm(form);
        // Takes away the city set by the helper, leaving only the typed location and the online
        // mark.
        form->cityField()->setText(QString());
        form->locationField()->setText(QStringLiteral("Fendika"));
        form->onlineField()->click();
        // Going online hides the field but must not clear it: "Fendika" is still expected in the
        // request.
        QVERIFY(!form->locationField()->isVisible());
        // A new form starts as free, so one click makes it paid and the price counts.
        form->freeField()->click();
        form->priceField()->setText(QStringLiteral("1,500"));
        pickThroughDialog(form, true, QDateTime(kNow.date().addDays(3), QTime(21, 5)));
        form->submit();
        QTRY_COMPARE(f.posts().size(), 1);
        QJsonObject sent = f.posts().last().json();
        QCOMPARE(sent.value("location"), QJsonValue("Fendika"));
        QCOMPARE(sent.value("is_online"), QJsonValue("1"));
        // The comma is removed before the price is read, so "1,500" is sent as "1500".
        QCOMPARE(sent.value("ticket_price"), QJsonValue("1500"));
        QCOMPARE(sent.value("category"), QJsonValue("General"));
        QCOMPARE(sent.value("event_date"), QJsonValue("2026-12-04 12:00:00"));
        QCOMPARE(sent.value("event_end_date"), QJsonValue("2026-12-04 21:05:00"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/events/7"));
        // The new event lies directly on the list, so the form has left the stack and going back
        // does not reopen it.
        QCOMPARE(f.router().shellBranchDepth(), 2);

        // Runs in the same app, so the saves go on counting and the next one is the second.
        form = f.openForm(QStringLiteral("/events/create"));
        fillValidForm(form);
        form->freeField()->click();
        form->priceField()->setText(QStringLiteral("a lot"));
        // The answer is prepared before the picker is asked for pictures.
        f.picker->answer({f.fixtures.image("cover.png")});
        form->coverPicker()->addPictures();
        // The picked path arrives later than the call, so it is waited for before the form is
        // sent.
        QTRY_COMPARE(form->coverPicker()->paths().size(), 1);
        form->submit();
        QTRY_COMPARE(f.posts().size(), 2);
        const HttpRequest multipart = f.posts().last();
        // The field must be missing, not empty, while `is_free` still says "0".
        for (const auto &part : multipart.parts())
            QVERIFY(part.name != QLatin1String("ticket_price"));
        QCOMPARE(multipart.field("is_free"), QStringLiteral("0"));
        bool hasImage = false;
        for (const auto &part : multipart.parts())
            hasImage |= part.name == QLatin1String("image") && !part.content.isEmpty();
        QVERIFY(hasImage);
    }

    void failedSubmissionKeepsTheForm()
    {
        EventsAppFixture f;
        // The handler reads this field when a save arrives, so it can still be changed after the
        // app has started.
        f.saveReply = HttpReply::json({{"success", false}}, 422);
        EventFormPage *form = f.openForm(QStringLiteral("/events/create"));
        fillValidForm(form);
        form->submit();
        QTRY_COMPARE(currentSnackBarText(form), QStringLiteral("Failed to create event"));
        // The same page object must still be there; a new form would have lost what was entered.
        QCOMPARE(f.page<EventFormPage>(), form);
        QCOMPARE(form->titleField()->text(), QStringLiteral("Poetry night"));
        QVERIFY(!form->isSaving());
    }

    void zeroIdClosesTheForm()
    {
        EventsAppFixture f;
        // With id 0 there is no event page to open after the save, so the form must go back to the
        // page beneath.
        f.saveReply = HttpReply::json({{"success", true}, {"event_id", 0}});
        // The list is opened first and the form pushed on top of it, which gives the form a page
        // to return to.
        f.openList();
        f.router().push(QStringLiteral("/events/create"));
        EventFormPage *form = nullptr;
        // The page is null until the route has been built, so the pointer is fetched again on each
        // try.
        QTRY_VERIFY((form = f.page<EventFormPage>()) && !form->isLoading());
        fillValidForm(form);
        form->submit();
        QTRY_VERIFY(f.page<EventsListPage>());
        QCOMPARE(f.router().location(), QStringLiteral("/events"));
    }

    void editFillsTheFormAndKeepsAnUnknownCategory()
    {
        EventsAppFixture f;
        // The category "Poetry" is not among those the service offers.
        f.details.insert("5", pageEventJson(5, "Poetry night",
                                            {{"category", "Poetry"},
                                             {"city", "Adama"},
                                             {"description", "About poems and the people who write them"},
                                             {"is_free", 0},
                                             {"ticket_price", "150"},
                                             {"event_date", "2026-12-04 18:30:00"}}));
        EventFormPage *form = f.openForm(QStringLiteral("/events/5/edit"));
        QVERIFY(form->isEdit());
        // The event's own category is added after the known ones, so saving does not change it
        // silently.
        QCOMPARE(form->categories(), (QStringList{"General", "Workshop", "Poetry"}));
        QCOMPARE(form->category(), QStringLiteral("Poetry"));
        QCOMPARE(form->titleField()->text(), QStringLiteral("Poetry night"));
        QCOMPARE(form->priceField()->text(), QStringLiteral("150"));
        QCOMPARE(form->startButton()->text(), QStringLiteral("Starts: 2026-12-04 18:30:00"));
        // A loaded event already counts as entered content, so the guard is active without any
        // edit, unlike on an empty create form.
        QVERIFY(form->guard()->isDirty());
        form->submit();
        QTRY_COMPARE(f.posts().size(), 1);
        QCOMPARE(f.posts().last().json().value("event_id"), QJsonValue(5));
        QCOMPARE(f.posts().last().json().value("category"), QJsonValue("Poetry"));
    }

    void failedLoadBlocksSaving()
    {
        EventsAppFixture f;
        // There is no entry for event 6, so its load answers 404 and the form has nothing to edit.
        EventFormPage *form = f.openForm(QStringLiteral("/events/6/edit"));
        QVERIFY(qobject_cast<ErrorView *>(form->statusBody()->view()));
        QCOMPARE(qobject_cast<ErrorView *>(form->statusBody()->view())->message(), QStringLiteral("Event not found"));
        // Tries both ways to save, the direct call and the button, and neither may send anything.
        form->submit();
        QTest::mouseClick(form->submitBar()->button(), Qt::LeftButton);
        // Nothing to wait for: a save would have been sent at once.
        QTest::qWait(50);
        QVERIFY(f.posts().isEmpty());
    }

    void textEditRouteCreates()
    {
        EventsAppFixture f;
        // "abc" is not a number, so the route is treated as a new event.
        EventFormPage *form = f.openForm(QStringLiteral("/events/abc/edit"));
        QVERIFY(!form->isEdit());
        fillValidForm(form);
        form->submit();
        QTRY_COMPARE(f.posts().size(), 1);
        // An update names itself in `action`; a creation has no such key.
        QVERIFY(!f.posts().last().json().contains("action"));
    }

    void leaveGuardFollowsWhatWasEntered()
    {
        EventsAppFixture f;
        EventFormPage *form = f.openForm(QStringLiteral("/events/create"));
        QVERIFY(!form->guard()->isDirty());
        // A price alone does not count as something to lose, but a title or a start does.
        form->priceField()->setText(QStringLiteral("100"));
        QVERIFY(!form->guard()->isDirty());
        form->titleField()->setText(QStringLiteral("P"));
        QVERIFY(form->guard()->isDirty());
        // The guard follows the present content and not whether a field was ever touched, so
        // emptying the title releases it.
        form->titleField()->setText(QString());
        QVERIFY(!form->guard()->isDirty());
        pickThroughDialog(form, false, kNow.addDays(1));
        QVERIFY(form->guard()->isDirty());
    }

    void pickerOpensWithinItsRange()
    {
        const QDateTime now = kNow;
        // The range runs from one day before now to 1095 days after it. Three days back moves up
        // to 30 November 2026, 2000 days ahead moves down to 30 November 2029, and five days ahead
        // stays.
        QCOMPARE(EventDateTimeDialog::openingDate(now.addDays(-3), now), now.addDays(-1).date());
        QCOMPARE(EventDateTimeDialog::openingDate(now.addDays(2000), now), now.addDays(1095).date());
        QCOMPARE(EventDateTimeDialog::openingDate(now.addDays(5), now), now.addDays(5).date());

        EventsAppFixture f;
        // The start lies two months before the earliest day the dialog allows.
        f.details.insert("5", pageEventJson(5, "Old poetry night", {{"event_date", "2026-10-01 18:30:00"}}));
        EventFormPage *form = f.openForm(QStringLiteral("/events/5/edit"));
        form->pickDate(false);
        QVERIFY(form->dateDialog());
        QCOMPARE(form->dateDialog()->calendar()->minimumDate(), now.addDays(-1).date());
        // Only the day is moved into the range, from 1 October to 30 November; the time 18:30 is
        // kept.
        QCOMPARE(form->dateDialog()->calendar()->selectedDate(), now.addDays(-1).date());
        QCOMPARE(form->dateDialog()->timeEdit()->time(), QTime(18, 30));
        // Closes the dialog without taking over its values, so it is not left open when the
        // fixture ends.
        form->dateDialog()->reject();
    }
};

// As in the data tests, the moc output has to follow the class, since the class is declared in
// this .cpp file.
KIRU_TEST_MAIN(TestEventsPages)
#include "tst_events_pages.moc"
