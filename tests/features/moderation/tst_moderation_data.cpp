/*
 * Checks the moderation data source against a fake web service: what request an action sends and
 * what text or list comes out of the reply. Tests that use the backend set a reply, run the call
 * to its end with runTask, then look at the result and the recorded request. Report, block and
 * unblock go through moderationOutcome, which gives a flag and a text for success and failure
 * alike. The blocked list is called directly, and its failure is read from the error of the task.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <algorithm>
#include <optional>

#include "core/network/error_handler.h"

#include "features/moderation/data/datasources/moderation_remote_data_source.h"
#include "features/moderation/presentation/moderation_outcome.h"
#include "support/fake_web_service.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// Makes std::optional<int> known to QVariant, which the table column of that type needs. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

const QString kModeration = QStringLiteral("/api/moderation-api.php");

// The keys of a JSON object in the order they were written.
QStringList keysInOrder(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    QList<QPair<qsizetype, QString>> found;
    // QJsonObject hands out its keys sorted, so the written order is found from the place of each
    // key in the raw bytes. For {"b":1,"a":2} the keys a and b are found at 7 and 1, which sorts
    // to b, a. The quotes and the colon belong to the search, so a value with the same text does
    // not match; the body must have no blank before the colon.
    for (const QString &key : object.keys())
        found.append({body.indexOf('"' + key.toUtf8() + "\":"), key});
    std::sort(found.begin(), found.end());
    QStringList keys;
    for (const auto &entry : found)
        keys.append(entry.second);
    return keys;
}

struct ModerationBackend {
    ModerationBackend()
    {
        container = std::make_unique<TestContainer>(service.url());
        // Stored before any call, as the report test expects this token in the authorization
        // header.
        container->storeToken(QStringLiteral("tok-7"));
        source = container->get<ModerationRemoteDataSource>();
    }

    // The outcome of an action as the views read it.
    ModerationOutcome outcome(QCoro::Task<QString> action)
    {
        const auto result = runTask(moderationOutcome(std::move(action)), 5000);
        // A task that gives no value becomes a failed outcome with its own text, so the test stops
        // at a readable compare and does not read an empty optional.
        return result.value.value_or(ModerationOutcome{false, QStringLiteral("did not finish")});
    }

    // Declared before the container and the source, so it is built before them and destroyed after
    // them.
    FakeWebService service;
    std::unique_ptr<TestContainer> container;
    std::shared_ptr<ModerationRemoteDataSource> source;
};

} // namespace

class TestModerationData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportSendsItsKeysInOrder_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<std::optional<int>>("reportedUserId");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("sentDetails");
        const QStringList base{"content_type", "content_id", "reason"};
        // Details are trimmed, and their key is left out when nothing remains. The user id is sent
        // only when it is above zero: 12 goes out, while 0, -3 and no id leave the key away.
        QTest::newRow("details and a user")
            << "  Fake copy \n"
            << std::optional<int>(12) << (base + QStringList{"details", "reported_user_id"}) << "Fake copy";
        QTest::newRow("blank details, user 0") << " \t " << std::optional<int>(0) << base << "";
        QTest::newRow("no user") << "x" << std::optional<int>() << (base + QStringList{"details"}) << "x";
        QTest::newRow("negative user") << "" << std::optional<int>(-3) << base << "";
    }
    void reportSendsItsKeysInOrder()
    {
        QFETCH(QString, details);
        QFETCH(std::optional<int>, reportedUserId);
        QFETCH(QStringList, keys);
        QFETCH(QString, sentDetails);
        ModerationBackend b;
        b.service.reply(kModeration, {{"success", true}});
        const ModerationOutcome sent = b.outcome(b.source->report("book", 7, "scam", details, reportedUserId));
        QVERIFY(sent.succeeded);
        QCOMPARE(sent.text, QStringLiteral("Report submitted"));

        const HttpRequest request = b.service.last(kModeration);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.queryValue("action"), QStringLiteral("report"));
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-7"));
        QCOMPARE(keysInOrder(request.body), keys);
        const QJsonObject body = request.json();
        QCOMPARE(body.value("content_type").toString(), QStringLiteral("book"));
        QCOMPARE(body.value("content_id").toInt(), 7);
        QCOMPARE(body.value("reason").toString(), QStringLiteral("scam"));
        // An absent key also reads as an empty string here; the compare of the key list above is
        // what shows that blank details were not sent at all.
        QCOMPARE(body.value("details").toString(), sentDetails);
        // The optional is read only where the row expects the key, which is the row that has a
        // user id of 12.
        if (keys.contains("reported_user_id"))
            QCOMPARE(body.value("reported_user_id").toInt(), *reportedUserId);
    }

    // The text an action shows: the reply's message, else its error, else
    // the action's own text, on success and failure alike.
    void repliesGiveTheTextToShow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("text");
        QTest::newRow("report, bare success")
            << "report" << QJsonObject{{"success", true}} << 200 << true << "Report submitted";
        // An error text does not turn success into failure: the flag comes from success, the text
        // from the first field that has one.
        QTest::newRow("block, success with only an error")
            << "block" << QJsonObject{{"success", true}, {"error", "Already blocked"}} << 200 << true
            << "Already blocked";
        QTest::newRow("unblock, message first")
            << "unblock" << QJsonObject{{"success", true}, {"message", "Done"}, {"error", "x"}} << 200 << true
            << "Done";
        QTest::newRow("block, bare success")
            << "block" << QJsonObject{{"success", true}} << 200 << true << "User blocked";
        QTest::newRow("unblock, bare success")
            << "unblock" << QJsonObject{{"success", true}} << 200 << true << "User unblocked";
        QTest::newRow("report refused") << "report" << QJsonObject{{"success", false}} << 200 << false
                                        << "Could not submit this report";
        // A null message counts as absent, so the action's own text is shown.
        QTest::newRow("block refused") << "block" << QJsonObject{{"success", false}, {"message", QJsonValue()}} << 400
                                       << false << "Could not block this user";
        // Only the JSON value true is a success; the text "true" is a refusal, as is the number 1
        // in a later row.
        QTest::newRow("unblock refused") << "unblock" << QJsonObject{{"success", "true"}} << 200 << false
                                         << "Could not unblock this user";
        QTest::newRow("success 1 is a refusal with its error")
            << "report" << QJsonObject{{"success", 1}, {"error", "Choose a reason"}} << 200 << false
            << "Choose a reason";
        QTest::newRow("a number as the message")
            << "block" << QJsonObject{{"success", false}, {"message", 5}} << 403 << false << "5";
        // The prefix is removed as often as it occurs, not just once.
        QTest::newRow("no leading Exception")
            << "report" << QJsonObject{{"success", false}, {"error", "Exception: Exception: No"}} << 400 << false
            << "No";
        QTest::newRow("list refused") << "blocked_list" << QJsonObject{{"success", false}} << 200 << false
                                      << "Could not load blocked users";
    }
    void repliesGiveTheTextToShow()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, reply);
        QFETCH(int, status);
        QFETCH(bool, succeeded);
        QFETCH(QString, text);
        ModerationBackend b;
        b.service.reply(kModeration, reply, status);
        ModerationOutcome outcome;
        if (action == "report") {
            outcome = b.outcome(b.source->report("post", 3, "spam", {}, std::nullopt));
        } else if (action == "block") {
            outcome = b.outcome(b.source->blockUser(12));
        } else if (action == "unblock") {
            outcome = b.outcome(b.source->unblockUser(12));
        } else {
            // The list call gives users and not a text, so it does not fit outcome(). Its error
            // goes through ErrorHandler here to get the text, and succeeded keeps its initial
            // value, which the row expects to be false.
            const auto listed = runTask(b.source->getBlockedUsers(), 5000);
            QVERIFY(listed.failed());
            outcome.text = ErrorHandler::fromException(listed.error).message;
        }
        QCOMPARE(outcome.succeeded, succeeded);
        QCOMPARE(outcome.text, text);
        QCOMPARE(b.service.last(kModeration).queryValue("action"), action);
        // The whole body is compared, so any key besides user_id would fail the test.
        if (action == "block" || action == "unblock")
            QCOMPARE(b.service.last(kModeration).json(), QJsonObject({{"user_id", 12}}));
    }

    void aLostConnectionReadsAsTheClientSaysIt()
    {
        TestContainer container(closedPortUrl());
        const auto source = container.get<ModerationRemoteDataSource>();
        const auto result = runTask(moderationOutcome(source->unblockUser(4)), 5000);
        // A value shows that the connection error was turned into an outcome and did not end the
        // task as an exception.
        QVERIFY(result.value);
        QVERIFY(!result.value->succeeded);
        QCOMPARE(result.value->text, QStringLiteral("No internet connection."));
    }

    void blockedListReadsItsItems_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("fails");
        const QJsonObject named{{"user_id", "12"}, {"full_name", "Hanna"}, {"profile_image", "u/12.jpg"}};
        QTest::newRow("items missing") << QJsonObject{{"success", true}} << QList<int>() << false;
        QTest::newRow("items null") << QJsonObject{{"success", true}, {"items", QJsonValue()}} << QList<int>() << false;
        // Of the four entries the number 3 and the text "x" are dropped, which leaves 12 and 4.
        // The id 12 is sent as text and must still be read as a number.
        QTest::newRow("non-objects skipped, order kept")
            << QJsonObject{{"success", true}, {"items", QJsonArray{named, 3, "x", QJsonObject{{"user_id", 4}}}}}
            << QList<int>{12, 4} << false;
        // An object in place of the list is an error, whereas absent or null items are simply an
        // empty list.
        QTest::newRow("items not a list")
            << QJsonObject{{"success", true}, {"items", QJsonObject{{"a", 1}}}} << QList<int>() << true;
    }
    void blockedListReadsItsItems()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QList<int>, ids);
        QFETCH(bool, fails);
        ModerationBackend b;
        b.service.reply(kModeration, reply);
        const auto listed = runTask(b.source->getBlockedUsers(), 5000);
        QCOMPARE(listed.failed(), fails);
        QCOMPARE(b.service.last(kModeration).method, QByteArray("GET"));
        QCOMPARE(b.service.last(kModeration).queryValue("action"), QStringLiteral("blocked_list"));
        // A failed call has no list, so the value must not be read after this point.
        if (fails)
            return;
        QList<int> got;
        for (const BlockedUserEntity &user : *listed.value)
            got.append(user.userId);
        QCOMPARE(got, ids);
        // Only the mixed row starts with 12, and the compare above has already proved that it has
        // two users, so at(1) exists. User 4 came with an id only: the name becomes an empty
        // string, the image no value at all.
        if (!ids.isEmpty() && ids.first() == 12) {
            QCOMPARE(listed.value->first().fullName, QStringLiteral("Hanna"));
            QCOMPARE(listed.value->first().profileImage, std::optional<QString>("u/12.jpg"));
            QCOMPARE(listed.value->at(1).fullName, QString());
            QCOMPARE(listed.value->at(1).profileImage, std::optional<QString>());
        }
    }
};

KIRU_TEST_MAIN(TestModerationData)
#include "tst_moderation_data.moc"
