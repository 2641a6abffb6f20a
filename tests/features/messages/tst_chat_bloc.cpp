/*
 * Checks the state changes of the inbox and chat blocs, and the requests behind them, against the
 * fake message service. Events are added directly, and a bloc's first state change is visible as
 * soon as add() returns; the outcome needs the event loop, so tests wait for it with the QTRY
 * macros. Replies can be swapped in the middle of a test, which is how a load succeeds and the
 * following step fails.
 */
#include <QJsonArray>
#include <QtTest>

#include "messages_backend.h"
#include "support/state_recorder.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

QJsonObject threadJson(const QStringList &texts)
{
    QJsonArray messages;
    for (const QString &text : texts)
        messages.append(QJsonObject{{"sender_id", 12}, {"message_text", text}});
    return {{"success", true}, {"messages", messages}};
}

// Serves each action from what the test sets.
struct ChatAnswers {
    HttpReply markRead = HttpReply::json({{"success", true}});
    HttpReply thread = HttpReply::json(threadJson({"Hello"}));
    HttpReply send = HttpReply::json({{"success", true}});

    void serve(FakeWebService &service)
    {
        // The handler captures this and copies a reply at each request, so a field changed after
        // serve() counts from the next request on. The struct must outlive the requests.
        service.on(kMessagesApi, [this](const HttpRequest &request) {
            if (request.method == "GET")
                return thread;
            // A POST with an action other than "send" gets the markRead reply.
            return request.json().value("action").toString() == QLatin1String("send") ? send : markRead;
        });
    }
};

} // namespace

class TestChatBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theInboxLoadsAndReportsItsFailure()
    {
        MessagesBackend backend;
        HttpReply reply = HttpReply::json({{"success", true}, {"conversations", QJsonArray{QJsonObject{}}}});
        // Captured by reference, so assigning to reply below changes what the next load receives.
        backend.service.on(kMessagesApi, [&reply](const HttpRequest &) { return reply; });
        auto inbox = backend.inbox();
        inbox->add(MessagesInboxLoadRequested{});
        // Checked without waiting: the bloc must enter Loading inside add(), before a reply can
        // arrive.
        QCOMPARE(inbox->state().status, MessagesStatus::Loading);
        QTRY_COMPARE(inbox->state().status, MessagesStatus::Success);
        QCOMPARE(inbox->state().conversations.size(), 1);

        // A reload keeps its rows while it runs, and a failure says why.
        reply = HttpReply::json({{"success", false}, {"message", "Try later"}});
        inbox->add(MessagesInboxLoadRequested{});
        QCOMPARE(inbox->state().conversations.size(), 1);
        QTRY_COMPARE(inbox->state().status, MessagesStatus::Failure);
        QCOMPARE(inbox->state().errorMessage, std::optional<QString>(QStringLiteral("Try later")));
    }

    // Marking as read is a side step: even a 500 for it must neither stop the fetch nor leave an
    // error in the state.
    void aFailedMarkReadStillOpensTheThread()
    {
        MessagesBackend backend;
        ChatAnswers answers;
        answers.markRead = HttpReply::json({{"success", false}, {"message", "Cannot mark"}}, 500);
        answers.serve(backend.service);
        auto chat = backend.chat(12, 5);
        // Attached before the event is added, so that the Loading state is recorded as well.
        StateRecorder recorder(*chat);
        chat->add(ChatLoadRequested{});
        QTRY_COMPARE(chat->state().status, MessagesStatus::Success);
        QCOMPARE(chat->state().messages.size(), 1);
        QVERIFY(!chat->state().errorMessage);
        QCOMPARE(recorder.states.first().status, MessagesStatus::Loading);
        // Marked first, then fetched, both for the same user and listing.
        QCOMPARE(backend.service.requestsTo(kMessagesApi).size(), 2);
        QCOMPARE(backend.service.requestsTo(kMessagesApi).first().method, QByteArray("POST"));
        QCOMPARE(backend.requests("conversation").first().queryValue("book_id"), QStringLiteral("5"));
    }

    void aSendGoesTrimmedAndTheThreadIsFetchedAgain()
    {
        MessagesBackend backend;
        ChatAnswers answers;
        answers.serve(backend.service);
        auto chat = backend.chat(12);
        chat->add(ChatLoadRequested{});
        QTRY_COMPARE(chat->state().status, MessagesStatus::Success);

        // Set before the send, because the bloc fetches the thread again once the send succeeds.
        // The second message in the state comes from this reply.
        answers.thread = HttpReply::json(threadJson({"Hello", "Is it signed?"}));
        chat->add(ChatSendRequested{QStringLiteral("  Is it signed?\n ")});
        QVERIFY(chat->state().sending);
        QTRY_VERIFY(!chat->state().sending);
        QCOMPARE(backend.requests("send").first().json().value("message").toString(), QStringLiteral("Is it signed?"));
        QCOMPARE(chat->state().messages.size(), 2);
        QVERIFY(!chat->state().errorMessage);
        // Sending marks nothing read again.
        QCOMPARE(backend.requests("mark_read").size(), 1);
    }

    void blankTextsAndASecondSendInFlightSendNothing()
    {
        MessagesBackend backend;
        ChatAnswers answers;
        // The delay keeps the first send in flight while the second is added.
        answers.send.delayMs = 300;
        answers.serve(backend.service);
        auto chat = backend.chat(12);
        StateRecorder recorder(*chat);
        chat->add(ChatSendRequested{QStringLiteral("   \n\t ")});
        // A blank text is dropped before a state is emitted, so the recorder stays empty.
        QVERIFY(recorder.states.isEmpty());

        chat->add(ChatSendRequested{QStringLiteral("first")});
        QVERIFY(chat->state().sending);
        const qsizetype statesBefore = recorder.states.size();
        chat->add(ChatSendRequested{QStringLiteral("second")});
        // The second send is ignored, not queued: no new state now, and one "send" request in
        // total at the end.
        QCOMPARE(recorder.states.size(), statesBefore);
        QTRY_VERIFY(!chat->state().sending);
        QCOMPARE(backend.requests("send").size(), 1);
        QCOMPARE(backend.requests("send").first().json().value("message").toString(), QStringLiteral("first"));
    }

    void failuresAfterTheLoadKeepTheThread_data()
    {
        QTest::addColumn<bool>("sendFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("the send is refused") << true << "You cannot message this user";
        // The reply for this row has no message of its own, so the expected text is the default
        // for a failed thread load.
        QTest::newRow("the re-fetch fails") << false << "Failed to load messages";
    }
    void failuresAfterTheLoadKeepTheThread()
    {
        QFETCH(bool, sendFails);
        QFETCH(QString, message);
        MessagesBackend backend;
        ChatAnswers answers;
        answers.serve(backend.service);
        auto chat = backend.chat(12);
        chat->add(ChatLoadRequested{});
        QTRY_COMPARE(chat->state().status, MessagesStatus::Success);
        if (sendFails)
            answers.send = HttpReply::json({{"success", false}, {"message", message}});
        else
            answers.thread = HttpReply::json({{"success", false}});

        chat->add(ChatSendRequested{QStringLiteral("Hello again")});
        QTRY_VERIFY(!chat->state().sending);
        QCOMPARE(chat->state().status, MessagesStatus::Success);
        // The message already loaded stays and the status remains Success; the failure shows in
        // errorMessage alone. The unconfirmed text is not added as a second row.
        QCOMPARE(chat->state().messages.size(), 1);
        QCOMPARE(chat->state().errorMessage, std::optional<QString>(message));
        QCOMPARE(backend.requests("send").size(), 1);
    }
};

KIRU_TEST_GUILESS_MAIN(TestChatBloc)
#include "tst_chat_bloc.moc"
