/*
 * Checks how the messages repository turns service replies into entities or failures, and the
 * exact requests it sends. Each test sets a reply, runs one repository call to its end through
 * answerOf, and inspects the Result: left holds a failure with its message, right the value. The
 * rules under test are lenient about single fields, strict about the success flag and the shape of
 * lists.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "messages_backend.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The repository's answer (repositories never throw).
template <typename T> T answerOf(QCoro::Task<T> task)
{
    // Dereferenced without a check, so the task has to finish with a value; a failure is expected
    // inside the Result, not as an exception.
    return *kiru::test::runTask(std::move(task)).value;
}

class TestMessagesData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fields are converted, not rejected: the text "12" becomes the id 12, the number 42 becomes
    // the text "42", a null name becomes "User" and an empty image becomes no image. The second
    // row leaves out the last message and the unread count, which read as nothing and 0.
    void inboxRowsAreReadLeniently()
    {
        MessagesBackend backend;
        backend.service.reply(
            kMessagesApi, {{"success", true},
                           {"conversations", QJsonArray{QJsonObject{{"other_user_id", "12"},
                                                                    {"other_user_name", QJsonValue::Null},
                                                                    {"other_user_image", ""},
                                                                    {"last_message_text", 42},
                                                                    {"unread_count", "3"}},
                                                        QJsonObject{{"other_user_id", 13},
                                                                    {"other_user_name", "Hanna"},
                                                                    {"other_user_image", "uploads/profiles/h.jpg"}}}}});
        const Result<QList<ConversationEntity>> result = answerOf(backend.repository->getConversations());
        QVERIFY(!result.isLeft());
        const QList<ConversationEntity> rows = result.right();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].otherUserId, 12);
        QCOMPARE(rows[0].otherUserName, QStringLiteral("User"));
        QCOMPARE(rows[0].otherUserImage, std::nullopt);
        QCOMPARE(rows[0].lastMessageText, std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(rows[0].unreadCount, 3);
        QCOMPARE(rows[1].otherUserName, QStringLiteral("Hanna"));
        // An absolute address of the upload.
        QVERIFY(rows[1].otherUserImage->startsWith(QStringLiteral("http")));
        QVERIFY(rows[1].otherUserImage->contains(QStringLiteral("h.jpg")));
        QCOMPARE(rows[1].lastMessageText, std::nullopt);
        QCOMPARE(rows[1].unreadCount, 0);
        // The inbox request has no query at all, so it carries no action.
        QCOMPARE(backend.service.last(kMessagesApi).query.isEmpty(), true);
    }

    // Only the JSON value true means success; the text "true" and the number 1 do not. With a real
    // success, a missing or null list is an empty inbox. A failure uses the service's message, or
    // the default text when that is missing or null.
    void repliesThatAreNoSuccess_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message"); // empty: a good reply with no rows
        QTest::newRow("success without conversations") << QByteArray("{\"success\":true}") << QString();
        QTest::newRow("null conversations") << QByteArray("{\"success\":true,\"conversations\":null}") << QString();
        QTest::newRow("success as text, with message")
            << QByteArray("{\"success\":\"true\",\"message\":\"Inbox closed\"}") << "Inbox closed";
        QTest::newRow("success as text, no message")
            << QByteArray("{\"success\":\"true\"}") << "Failed to load conversations";
        QTest::newRow("success 1, message null")
            << QByteArray("{\"success\":1,\"message\":null}") << "Failed to load conversations";
    }
    void repliesThatAreNoSuccess()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        MessagesBackend backend;
        // The bytes are sent as written, so the client parses exactly the JSON of the row.
        backend.service.on(kMessagesApi,
                           [reply](const HttpRequest &) { return HttpReply::text(reply, 200, "application/json"); });
        const Result<QList<ConversationEntity>> result = answerOf(backend.repository->getConversations());
        // An empty message marks the rows that expect success. They return here, since there is no
        // failure to read from left().
        if (message.isEmpty()) {
            QVERIFY(!result.isLeft());
            QVERIFY(result.right().isEmpty());
            return;
        }
        QVERIFY(result.isLeft());
        QCOMPARE(result.left().message, message);
    }

    // A missing list is tolerated, but one of the wrong type is not, and a single bad element
    // fails the whole load instead of being skipped.
    void listsOfTheWrongShapeFailTheLoad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("conversations not an array") << "conversations" << QJsonValue("none");
        QTest::newRow("a conversation that is no object") << "conversations" << QJsonValue(QJsonArray{1});
        QTest::newRow("messages not an array") << "messages" << QJsonValue(QJsonObject{{"0", "hi"}});
        QTest::newRow("a message that is no object") << "messages" << QJsonValue(QJsonArray{"hi"});
    }
    void listsOfTheWrongShapeFailTheLoad()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        MessagesBackend backend;
        backend.service.reply(kMessagesApi, {{"success", true}, {key, value}});
        // The key of the row decides which call is made, because each list is read by its own
        // method.
        const bool failed = key == QLatin1String("conversations")
                                ? answerOf(backend.repository->getConversations()).isLeft()
                                : answerOf(backend.repository->getThread(12, std::nullopt)).isLeft();
        QVERIFY(failed);
    }

    // message_text wins when both keys are present; a null there falls back to message, and with
    // neither the text is empty. A number is turned into text, so 1500 reads "1500".
    void messageTextComesFromEitherKey_data()
    {
        QTest::addColumn<QJsonObject>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("message_text") << QJsonObject{{"message_text", "Hello"}, {"message", "Other"}} << "Hello";
        QTest::newRow("only message") << QJsonObject{{"message", "Hi there"}} << "Hi there";
        QTest::newRow("neither") << QJsonObject{{"sender_id", 3}} << "";
        QTest::newRow("message_text null")
            << QJsonObject{{"message_text", QJsonValue::Null}, {"message", "Back"}} << "Back";
        QTest::newRow("a number") << QJsonObject{{"message_text", 1500}} << "1500";
    }
    void messageTextComesFromEitherKey()
    {
        QFETCH(QJsonObject, message);
        QFETCH(QString, text);
        MessagesBackend backend;
        // The fields shared by the rows are added here; the sender id is sent as the text "9" and
        // must come back as the number 9.
        QJsonObject full = message;
        full.insert("sender_id", "9");
        full.insert("sent_at", "2026-12-01 10:00:00");
        backend.service.reply(kMessagesApi, {{"success", true}, {"messages", QJsonArray{full}}});
        const Result<QList<ChatMessageEntity>> result = answerOf(backend.repository->getThread(9, std::nullopt));
        QVERIFY(!result.isLeft());
        QCOMPARE(result.right().size(), 1);
        QCOMPARE(result.right()[0].messageText, text);
        QCOMPARE(result.right()[0].senderId, 9);
        QCOMPARE(result.right()[0].sentAt, std::optional<QString>(QStringLiteral("2026-12-01 10:00:00")));
    }

    void theBookIdGoesOnlyWithAChatAboutABook_data()
    {
        QTest::addColumn<int>("book"); // 0: none
        QTest::newRow("about listing 5") << 5;
        QTest::newRow("no listing") << 0;
    }
    void theBookIdGoesOnlyWithAChatAboutABook()
    {
        QFETCH(int, book);
        // The table uses 0 for a chat without a listing; it becomes nullopt here, so the
        // repository never receives a 0.
        const std::optional<int> bookId = book > 0 ? std::optional<int>(book) : std::nullopt;
        MessagesBackend backend;
        // One bare success answers all three calls, and the thread counts as loaded although the
        // reply has no messages.
        backend.service.reply(kMessagesApi, {{"success", true}});
        QVERIFY(!answerOf(backend.repository->markRead(12, bookId)).isLeft());
        QVERIFY(!answerOf(backend.repository->getThread(12, bookId)).isLeft());
        QVERIFY(!answerOf(backend.repository->sendMessage(12, QStringLiteral("Still for sale?"), bookId)).isLeft());

        // value(0) gives a default request when none was sent, so the comparisons below fail
        // cleanly instead of the list access asserting.
        const HttpRequest thread = backend.requests("conversation").value(0);
        QCOMPARE(thread.queryValue("with_user_id"), QStringLiteral("12"));
        QCOMPARE(thread.hasQuery("book_id"), bookId.has_value());
        // Bodies are compared byte for byte, so key order matters and book_id comes last. With
        // listing 5 the mark_read body ends in "with_user_id":12,"book_id":5}; without one the key
        // is left out, not sent as null.
        const QByteArray bookKey = bookId ? QByteArray(",\"book_id\":5") : QByteArray();
        QCOMPARE(backend.requests("mark_read").value(0).body,
                 QByteArray("{\"action\":\"mark_read\",\"with_user_id\":12") + bookKey + "}");
        QCOMPARE(backend.requests("send").value(0).body,
                 QByteArray("{\"action\":\"send\",\"receiver_id\":12,\"message\":\"Still for sale?\"") + bookKey + "}");
        if (bookId)
            QCOMPARE(thread.queryValue("book_id"), QStringLiteral("5"));
    }

    // The service refuses without a message, so each action has to supply its own default text.
    void refusedActionsCarryTheirOwnTexts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("thread") << "conversation"
                                << "Failed to load messages";
        QTest::newRow("send") << "send"
                              << "Failed to send message";
        QTest::newRow("mark read") << "mark_read"
                                   << "Failed to mark as read";
    }
    void refusedActionsCarryTheirOwnTexts()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        MessagesBackend backend;
        backend.service.reply(kMessagesApi, {{"success", false}});
        Result<Unit> outcome;
        // getThread yields a list and not a Unit, so its result does not fit outcome and is
        // checked here before returning.
        if (action == QLatin1String("conversation")) {
            const auto thread = answerOf(backend.repository->getThread(3, std::nullopt));
            QVERIFY(thread.isLeft());
            QCOMPARE(thread.left().message, message);
            return;
        }
        outcome = action == QLatin1String("send") ? answerOf(backend.repository->sendMessage(3, "Hi", std::nullopt))
                                                  : answerOf(backend.repository->markRead(3, std::nullopt));
        QVERIFY(outcome.isLeft());
        QCOMPARE(outcome.left().message, message);
    }
};

KIRU_TEST_GUILESS_MAIN(TestMessagesData)
#include "tst_messages_data.moc"
