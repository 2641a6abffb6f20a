/*
 * Checks the profile feature's state classes without any page: the unread badge, the notifications
 * list, the help search and contacts, and the account forms. Each test sets up a fake web service,
 * points a TestContainer at it, sends calls or events and compares the resulting states and the
 * requests the service kept. A check straight after an event covers what must change at once; one
 * behind a QTRY macro waits for the reply. Where nothing may happen, the test pauses for a moment
 * and then shows that the counts or the state stayed as they were.
 */
#include <QGuiApplication>
#include <QJsonArray>
#include <QtTest>

#include "features/profile/presentation/states/account_settings_blocs.h"
#include "features/profile/presentation/states/help_hub_cubit.h"
#include "features/profile/presentation/states/notifications_bloc.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "support/fake_web_service.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;
using namespace std::chrono_literals;

namespace {

// The web service's notifications script: unread counts that the test sets,
// a list of three unread entries, and marks that answer `markReply`.
struct NotificationsService {
    // The handler captures this and reads the fields at each request, so a test can change an
    // answer after the badge has started. The object must not be copied or moved, or the handler
    // would read the old one.
    NotificationsService()
    {
        service.on("/api/notifications.php", [this](const HttpRequest &request) {
            const QString action = request.queryValue("action").isEmpty() ? request.json().value("action").toString()
                                                                          : request.queryValue("action");
            // The counts are the starting answer; list and mark requests replace it. The prefix
            // "mark" covers both mark_read and mark_all_read.
            HttpReply reply = HttpReply::json(countsReply);
            if (action == "list") {
                QJsonArray items;
                for (int id = 1; id <= 3; ++id)
                    items.append(QJsonObject{{"id", id}, {"title", QStringLiteral("N%1").arg(id)}, {"is_read", 0}});
                reply = HttpReply::json({{"success", true}, {"notifications", items}});
            } else if (action.startsWith("mark")) {
                reply = HttpReply::json(markReply);
            }
            // Only count requests are held back, so a test can stop the badge between a request
            // and its answer.
            reply.delayMs = action == "count" ? countDelayMs : 0;
            // Replaces the whole reply, the delay included, so a failing count does not wait.
            if (action == "count" && countStatus != 200)
                reply = HttpReply::text("down", countStatus);
            return reply;
        });
    }

    int requests(const QString &action) const
    {
        int count = 0;
        // Each comparison yields 0 or 1 and is added up. Query and body are both searched, so
        // reads and marks count alike.
        for (const HttpRequest &request : service.requestsTo("/api/notifications.php"))
            count += request.queryValue("action") == action || request.json().value("action").toString() == action;
        return count;
    }

    FakeWebService service;
    // Read as 3 notifications and 1 message, the pair {3, 1} that the badge tests expect.
    QJsonObject countsReply{{"success", true}, {"count", 3}, {"message_count", 1}};
    QJsonObject markReply{{"success", true}};
    int countDelayMs = 0;
    int countStatus = 200;
};

// Invoking the signal by name emits it, so listeners act as if the app had come to the front, with
// no help from the window system. The direct connection runs this call before it returns.
void announceForeground()
{
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
}

// Built by hand instead of taken whole from the container, so that a test can choose the period:
// 80 ms to see repeated fetches, an hour to rule them out.
std::shared_ptr<UnreadBadgeCubit> badge(TestContainer &container, std::chrono::milliseconds period)
{
    return std::make_shared<UnreadBadgeCubit>(container.get<GetUnreadCountsUseCase>(), period);
}

// Keeps the list's order, so a test can see which entry changed and not just how many.
QList<bool> readFlags(const NotificationsState &state)
{
    QList<bool> flags;
    for (const NotificationEntity &item : state.items)
        flags.append(item.isRead);
    return flags;
}

// Help articles by search text, each answer after its own delay; the text
// "broken" is refused.
FakeWebService &helpService(FakeWebService &service, const QHash<QString, std::pair<int, int>> &countAndDelay)
{
    // The table is captured by value, because callers pass a temporary that is gone when the first
    // request comes in.
    service.on("/api/help-faq.php", [countAndDelay](const HttpRequest &request) {
        const QString search = request.queryValue("search");
        if (search == "broken")
            return HttpReply::json({{"success", false}});
        QJsonArray items;
        // A search that is not in the table gets a pair of zeros: an empty list without delay.
        for (int i = 0; i < countAndDelay.value(search).first; ++i)
            items.append(QJsonObject{{"question", QStringLiteral("%1 %2").arg(search).arg(i)}});
        HttpReply reply = HttpReply::json({{"success", true}, {"items", items}});
        reply.delayMs = countAndDelay.value(search).second;
        return reply;
    });
    return service;
}

} // namespace

class TestProfileStates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badgePollsWhileStartedAndPublishesOnlyChanges()
    {
        NotificationsService web;
        TestContainer container(web.service.url());
        auto cubit = badge(container, 80ms);
        StateRecorder recorder(*cubit);
        cubit->start();
        // Four fetches with unchanged counts, enough to show that polling repeats and that equal
        // answers publish no new state.
        QVERIFY(web.service.waitForRequests("/api/notifications.php", 4, 3000));
        QCOMPARE(cubit->state().counts, (UnreadCountsEntity{3, 1}));
        QVERIFY(cubit->state().permissionAsked);
        QCOMPARE(recorder.states.size(), 2); // the counts, then the permission step; repeats change nothing

        // Stopping puts the whole state back to its start, the counts and the permission step
        // included.
        cubit->stop();
        QCOMPARE(cubit->state(), UnreadBadgeState{});
        // Taken after the stop, so a fetch that was sent before it is not held against the badge.
        const int sent = web.requests("count");
        // A return to the foreground is the other cause of a fetch, and a stopped badge must
        // ignore it too.
        announceForeground();
        // No fetch may follow: the pause spans three polling periods (80 ms),
        // so a badge still polling would be caught.
        QTest::qWait(250);
        QCOMPARE(web.requests("count"), sent);
    }

    void badgeRefreshesOnReturnToTheForegroundOnce()
    {
        NotificationsService web;
        TestContainer container(web.service.url());
        // With a period of an hour no timed fetch falls into the test, so each counted request
        // comes from a start or a return to the foreground.
        auto cubit = badge(container, 1h);
        announceForeground(); // not polling yet: nothing
        cubit->start();
        cubit->start(); // restarts the period: one more fetch, no second observer
        // One fetch for each of the two starts. The return to the foreground below adds a third;
        // an observer registered twice would make it four.
        QVERIFY(web.service.waitForRequests("/api/notifications.php", 2));
        announceForeground();
        QVERIFY(web.service.waitForRequests("/api/notifications.php", 3));
        // No fourth fetch may follow: a short moment for a wrong one.
        QTest::qWait(100);
        QCOMPARE(web.requests("count"), 3);
    }

    void badgeKeepsItsCountsWhenAFetchFails()
    {
        NotificationsService web;
        TestContainer container(web.service.url());
        auto cubit = badge(container, 1h);
        cubit->start();
        // Good counts must have landed first, or keeping them through a failure would prove
        // nothing.
        QTRY_COMPARE(cubit->state().counts, (UnreadCountsEntity{3, 1}));
        // From here on a count request is answered with status 500 and plain text.
        web.countStatus = 500;
        web.countsReply = {{"success", true}, {"count", 0}};
        // Runs the refresh to its end, so the comparison sees its effect and not the moment before
        // it.
        runTask(cubit->refresh());
        QCOMPARE(cubit->state().counts, (UnreadCountsEntity{3, 1}));
    }

    void stoppedBadgeDropsAFetchInFlight_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("stop") << false;
        QTest::newRow("close") << true;
    }
    void stoppedBadgeDropsAFetchInFlight()
    {
        QFETCH(bool, close);
        NotificationsService web;
        // The wait below ends when the request has arrived, and the 150 ms before the answer leave
        // room to stop or close in between.
        web.countDelayMs = 150;
        TestContainer container(web.service.url());
        auto cubit = badge(container, 1h);
        cubit->start();
        QVERIFY(web.service.waitForRequests("/api/notifications.php"));
        if (close)
            cubit->close();
        else
            cubit->stop();
        QTRY_COMPARE(web.service.answeredCount("/api/notifications.php"), 1);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        // The late answer carried 3 and 1, so zeros show that it was dropped.
        QCOMPARE(cubit->state().counts, (UnreadCountsEntity{0, 0}));
        QVERIFY(!cubit->isPolling());
    }

    void notificationsMarkOneAtOnce()
    {
        NotificationsService web;
        TestContainer container(web.service.url());
        auto bloc = container.get<NotificationsBloc>();
        bloc->add(NotificationsLoadRequested{});
        // The list must be loaded first, since a mark refers to an entry by its id in the loaded
        // items.
        QTRY_COMPARE(bloc->state().status, NotificationsStatus::Success);
        QCOMPARE(bloc->state().unreadCount(), 3);

        // Id 2 is the middle entry. The flags are compared without waiting, because the entry
        // turns read before the service has answered.
        bloc->add(NotificationMarkReadRequested{2});
        QCOMPARE(readFlags(bloc->state()), (QList<bool>{false, true, false}));
        // Accepted: the app-wide badge refreshes.
        QTRY_COMPARE(web.requests("count"), 1);
        // The badge's fetch comes after the POST that marked the entry, so the last request is a
        // GET.
        QCOMPARE(web.service.last("/api/notifications.php").method, QByteArray("GET"));

        // Three requests with nothing to mark: an entry that is already read, a missing id and an
        // id that is not in the list.
        bloc->add(NotificationMarkReadRequested{2});
        bloc->add(NotificationMarkReadRequested{std::nullopt});
        bloc->add(NotificationMarkReadRequested{99});
        // None of these may send anything: a short moment for a wrong request.
        QTest::qWait(50);
        QCOMPARE(web.requests("mark_read"), 1);
    }

    void notificationsMarkAll_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void notificationsMarkAll()
    {
        QFETCH(bool, accepted);
        NotificationsService web;
        // Set before the bloc loads. It changes the marks only; the list still answers normally.
        if (!accepted)
            web.markReply = {{"success", false}, {"message", "Try later"}};
        TestContainer container(web.service.url());
        auto bloc = container.get<NotificationsBloc>();
        bloc->add(NotificationsLoadRequested{});
        QTRY_COMPARE(bloc->state().status, NotificationsStatus::Success);

        bloc->add(NotificationsMarkAllReadRequested{});
        // Both checks run before any reply: the bloc is busy and all three entries already count
        // as read.
        QVERIFY(bloc->state().markingAll);
        QCOMPARE(bloc->state().unreadCount(), 0);
        bloc->add(NotificationsMarkAllReadRequested{}); // refused while marking
        QTRY_VERIFY(!bloc->state().markingAll);
        QCOMPARE(web.requests("mark_all_read"), 1);
        // A refusal turns all three entries back to unread and puts the service's message into the
        // state.
        QCOMPARE(bloc->state().unreadCount(), accepted ? 0 : 3);
        QCOMPARE(bloc->state().actionError, accepted ? std::nullopt : std::optional<QString>("Try later"));
        if (accepted) {
            // The badge refreshes once the marking has been accepted, so its request may come a
            // little after markingAll is cleared.
            QTRY_COMPARE(web.requests("count"), 1);
        } else {
            // A refused marking refreshes nothing: a short moment for a wrong fetch.
            QTest::qWait(50);
            QCOMPARE(web.requests("count"), 0);
        }
    }

    void closedNotificationsPageChangesNothing()
    {
        NotificationsService web;
        TestContainer container(web.service.url());
        auto bloc = container.get<NotificationsBloc>();
        bloc->add(NotificationsLoadRequested{});
        QTRY_COMPARE(bloc->state().status, NotificationsStatus::Success);
        // The mark request is sent and the bloc closed at once, so its answer comes back to a
        // closed bloc.
        bloc->add(NotificationsMarkAllReadRequested{});
        bloc->close();
        // Two answers: one for the list and one for the marking.
        QTRY_COMPARE(web.service.answeredCount("/api/notifications.php"), 2);
        // The answer has been written; it must not land: a short moment for
        // the client to read it.
        QTest::qWait(50);
        // The state stays as it was at the moment of closing, still marking. The answer was an
        // acceptance, yet it must not refresh the badge either.
        QVERIFY(bloc->state().markingAll);
        QCOMPARE(web.requests("count"), 0);
    }

    void helpSearchShowsOnlyTheNewestAnswer()
    {
        FakeWebService service;
        // The older search answers first; its answer must never show.
        helpService(service, {{"ship", {5, 100}}, {"shipping", {2, 300}}});
        TestContainer container(service.url());
        auto cubit = container.get<HelpHubCubit>();
        StateRecorder recorder(*cubit);
        // Sent as "ship", without the outer spaces. Its 5 articles come after 100 ms, while the 2
        // for "shipping" take 300 ms, so the outdated answer arrives while the newer search is
        // still open.
        cubit->search(QStringLiteral(" ship "));
        cubit->search(QStringLiteral("shipping"));
        QVERIFY(cubit->state().loading);
        QCOMPARE(cubit->state().lastQuery, QStringLiteral("shipping"));
        // Loading has to last until the newest search is answered; the older answer at 100 ms must
        // not end it.
        QTRY_VERIFY(!cubit->state().loading);
        QCOMPARE(service.requestsTo("/api/help-faq.php").size(), 2);
        QCOMPARE(service.requestsTo("/api/help-faq.php")[0].queryValue("search"), QStringLiteral("ship"));
        // The two answers differ in size, so 5 articles in a recorded state would give the older
        // one away even if it had shown for just a moment.
        for (const HelpHubState &state : recorder.states)
            QVERIFY2(state.articles.size() != 5, "the older answer was applied");
        QCOMPARE(cubit->state().articles.size(), 2);

        // A failed search says so and keeps the articles of the last good one.
        runTask(cubit->search(QStringLiteral("broken")));
        QCOMPARE(cubit->state().error, std::optional<QString>(HelpHubCubit::searchFailedText()));
        QCOMPARE(cubit->state().articles.size(), 2);
        QVERIFY(!cubit->state().loading);
        // A good search clears the error and replaces the 2 kept articles with its own 5.
        runTask(cubit->search(QStringLiteral("ship")));
        QCOMPARE(cubit->state().error, std::nullopt);
        QCOMPARE(cubit->state().articles.size(), 5);
    }

    void helpContactsFollowOnlyAValidReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("email");
        QTest::addColumn<std::optional<int>>("supportUser");
        const QString builtIn = SupportContacts::builtIn().email;
        // The email has spaces to trim, the Telegram link is http and not https, and the user id
        // is a number written as text, read as 42.
        const QJsonObject named{{"success", true},
                                {"email", " help@kiru.example "},
                                {"telegram_url", "http://t.me/kiru"},
                                {"support_user_id", "42"}};
        QTest::newRow("named") << 200 << named << "help@kiru.example" << std::optional<int>(42);
        QJsonObject refused = named;
        // The text "true" is not the boolean true, so good fields in such a reply are ignored and
        // the built-in contacts stay.
        refused.insert("success", "true");
        QTest::newRow("success not true") << 200 << refused << builtIn << std::optional<int>();
        // The body is the valid one from the first row; the status alone must be enough to reject
        // it.
        QTest::newRow("server error") << 500 << named << builtIn << std::optional<int>();
    }

    void helpContactsFollowOnlyAValidReply()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, email);
        QFETCH(std::optional<int>, supportUser);
        FakeWebService service;
        service.reply("/api/support-contact.php", reply, status);
        TestContainer container(service.url());
        auto cubit = container.get<HelpHubCubit>();
        runTask(cubit->loadSupportContacts());
        QCOMPARE(cubit->state().contacts.email, email);
        QCOMPARE(cubit->state().contacts.supportUserId, supportUser);
        // Only an https Telegram address is ever handed to the system.
        QCOMPARE(cubit->state().contacts.telegramUrl, SupportContacts::builtIn().telegramUrl);
        // No row sends a phone number, so the built-in one must remain even when the rest of the
        // reply is accepted.
        QCOMPARE(cubit->state().contacts.phone, SupportContacts::builtIn().phone);
    }

    void accountFormsReportTheirSave()
    {
        FakeWebService service;
        // Password changes are refused with a text under "error" and no "message"; any other
        // action is accepted.
        service.on("/api/app-pages-api.php", [](const HttpRequest &request) {
            if (request.queryValue("action") == "change_password")
                return HttpReply::json({{"success", false}, {"error", "Current password is wrong"}});
            return HttpReply::json({{"success", true}, {"message", "Payout saved"}});
        });
        TestContainer container(service.url());

        auto payout = container.get<PayoutMethodsBloc>();
        // The container hands out a new bloc each time, so one opened form does not inherit the
        // state of another.
        QVERIFY(payout != container.get<PayoutMethodsBloc>());
        // Attached before the event is added, otherwise the short Saving state could be missed.
        StateRecorder recorder(*payout);
        payout->add(PayoutMethodsSubmitRequested{{"Telebirr", "0911"}});
        // Exactly two states are expected, Saving and then the result, with the service's own
        // message as the success text.
        QTRY_COMPARE(recorder.states.size(), 2);
        QCOMPARE(recorder.states[0], (PayoutMethodsState{PayoutMethodsStatus::Saving, {}, {}}));
        QCOMPARE(recorder.states[1], (PayoutMethodsState{PayoutMethodsStatus::Success, "Payout saved", {}}));

        auto security = container.get<AccountSecurityBloc>();
        security->add(AccountSecuritySubmitRequested{{"old", "new-pass1"}});
        // Only the final state is compared here: the service's "error" text ends up in the last
        // field, while the message field stays empty.
        QTRY_COMPARE(security->state(),
                     (AccountSecurityState{AccountSecurityStatus::Failure, {}, "Current password is wrong"}));
    }
};

KIRU_TEST_MAIN(TestProfileStates)
#include "tst_profile_states.moc"
