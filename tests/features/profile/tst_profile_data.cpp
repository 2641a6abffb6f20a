/*
 * Checks how the profile feature's data layer reads replies and what it sends. The table tests on
 * top pass JSON straight to NotificationModel and need no service. The later ones take
 * ProfileRepository from a TestContainer pointed at a FakeWebService, run each call to its end
 * with runTask and then compare the recorded requests and the returned texts. The service is
 * created before the container, which needs its address, and replies are set before the calls that
 * use them.
 */
#include <QFile>
#include <QJsonArray>
#include <QtTest>

#include "features/profile/data/models/notification_model.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "support/fake_web_service.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// Lets QTest columns and QFETCH carry these types, which go through Qt's meta-type system. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(NotificationEntity)
Q_DECLARE_METATYPE(UnreadCountsEntity)

namespace {

// Sets four fields and leaves type, link and createdAt at their defaults; a row that expects more
// fills them in itself.
NotificationEntity entity(std::optional<int> id, QString title, QString message = {}, bool isRead = false)
{
    NotificationEntity expected;
    expected.id = id;
    expected.title = std::move(title);
    expected.message = std::move(message);
    expected.isRead = isRead;
    return expected;
}

// Turns either side of a result into one string, so a table column can hold success and failure
// alike. The prefix keeps a failure apart from a success with the same words.
QString text(const Result<QString> &result)
{
    return result.isRight() ? result.right() : QStringLiteral("failure: ") + result.left().message;
}

// Accepts the action from the query or from the body, whatever the method, since reads send it in
// the first and marks in the second.
QList<HttpRequest> withAction(const FakeWebService &service, const QString &action)
{
    QList<HttpRequest> matching;
    for (const HttpRequest &request : service.requestsTo("/api/notifications.php")) {
        if (request.queryValue("action") == action || request.json().value("action").toString() == action)
            matching.append(request);
    }
    return matching;
}

} // namespace

class TestProfileData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsANotification_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<NotificationEntity>("expected");

        // The title keeps the leading space of " order_paid" while the type itself is trimmed. The
        // id is 3 because notification_id goes before id, which says 9.
        NotificationEntity typed = entity(3, " order_paid");
        typed.type = "order_paid";
        QTest::newRow("type stands in for the title")
            << QJsonObject{{"notification_id", 3}, {"id", 9}, {"type", " order_paid"}} << typed;
        // An id of "x" is no number and leaves the id empty, "body" stands in for the message, and
        // the title falls back to a fixed word.
        QTest::newRow("neither title nor type")
            << QJsonObject{{"id", "x"}, {"body", "Hello"}} << entity(std::nullopt, "Notification", "Hello");
        // The text "12" is read as the number 12, link_url wins over link and loses its outer
        // spaces, and "TRUE" counts as read despite its capitals.
        NotificationEntity linked = entity(12, "Paid", {}, true);
        linked.link = "/books/12";
        linked.createdAt = "2026-01-02 10:00:00";
        QTest::newRow("id as text, link_url first, TRUE read")
            << QJsonObject{{"id", "12"},   {"title", "Paid"},   {"link_url", " /books/12 "},
                           {"link", "/x"}, {"is_read", "TRUE"}, {"created_at", "2026-01-02 10:00:00"}}
            << linked;
        // An id of 1.5 is not cut to 1 but dropped, a link of spaces counts as no link, and the
        // number 1 under "read" means read.
        QTest::newRow("blank link, read as 1") << QJsonObject{{"id", 1.5}, {"title", "T"}, {"link", "   "}, {"read", 1}}
                                               << entity(std::nullopt, "T", {}, true);
        // Once is_read is present it decides: "yes" is not a true value, and the true under "read"
        // is not used instead.
        QTest::newRow("yes is not read") << QJsonObject{{"id", 4}, {"title", "T"}, {"is_read", "yes"}, {"read", true}}
                                         << entity(4, "T");
    }
    void readsANotification()
    {
        QFETCH(QJsonObject, json);
        QFETCH(NotificationEntity, expected);
        // Compared field by field, so a failing row names the field that differs.
        const NotificationEntity parsed = NotificationModel::fromJson(json);
        QCOMPARE(parsed.id, expected.id);
        QCOMPARE(parsed.title, expected.title);
        QCOMPARE(parsed.message, expected.message);
        QCOMPARE(parsed.type, expected.type);
        QCOMPARE(parsed.link, expected.link);
        QCOMPARE(parsed.createdAt, expected.createdAt);
        QCOMPARE(parsed.isRead, expected.isRead);
    }

    void readsTheListLeniently_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QList<int>>("ids");
        // A value of the wrong type gives an empty list, not an error.
        QTest::newRow("text instead of a list") << QJsonObject{{"notifications", "none"}} << QList<int>{};
        QTest::newRow("number instead of a list") << QJsonObject{{"notifications", 3}} << QList<int>{};
        // A null counts as absent, so "items" is used. Its second element, 5, is no object and is
        // skipped, which leaves the one id 12.
        QTest::newRow("null falls back to items")
            << QJsonObject{{"notifications", QJsonValue::Null}, {"items", QJsonArray{QJsonObject{{"id", "12"}}, 5}}}
            << QList<int>{12};
        QTest::newRow("order kept") << QJsonObject{{"notifications",
                                                    QJsonArray{QJsonObject{{"id", 2}}, QJsonObject{{"id", 1}}}}}
                                    << QList<int>{2, 1};
    }
    void readsTheListLeniently()
    {
        QFETCH(QJsonObject, reply);
        QList<int> ids;
        // An entry without an id shows up as -1, so it would make the comparison fail instead of
        // going unnoticed.
        for (const NotificationEntity &item : NotificationModel::listFromReply(reply))
            ids.append(item.id.value_or(-1));
        QTEST(ids, "ids");
    }

    void readsTheCounts_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<UnreadCountsEntity>("expected");
        // The text "7" is read as 7, and the number 2.9 is cut to 2, not rounded to 3.
        QTest::newRow("text and fraction")
            << QJsonObject{{"notification_count", "7"}, {"message_count", 2.9}} << UnreadCountsEntity{7, 2};
        // "count" goes before "notification_count", so the result is 3 and not 9; the missing
        // message count is 0.
        QTest::newRow("count first") << QJsonObject{{"count", 3}, {"notification_count", 9}}
                                     << UnreadCountsEntity{3, 0};
        QTest::newRow("none") << QJsonObject{{"success", true}} << UnreadCountsEntity{0, 0};
        // A fraction sent as text is not cut like the number 2.9 above: "1.5" is unreadable and
        // gives 0, as "many" does.
        QTest::newRow("unreadable") << QJsonObject{{"count", "many"}, {"message_count", "1.5"}}
                                    << UnreadCountsEntity{0, 0};
    }
    void readsTheCounts()
    {
        QFETCH(QJsonObject, reply);
        // QTEST takes the expected value from the row's column by name, so it needs no QFETCH.
        QTEST(NotificationModel::countsFromReply(reply), "expected");
    }

    void sendsWhatTheWebServiceExpects()
    {
        FakeWebService service;
        // Both replies hold nothing but the success flag, so the texts compared below are the
        // repository's own defaults.
        service.reply("/api/notifications.php", {{"success", true}});
        service.reply("/api/app-pages-api.php", {{"success", true}});
        TestContainer container(service.url());
        auto repository = container.get<ProfileRepository>();

        // The results of these four calls are not looked at; what matters is the requests they
        // leave at the service.
        runTask(repository->getNotifications(40));
        runTask(repository->getUnreadCounts());
        runTask(repository->markNotificationRead(5));
        runTask(repository->markAllNotificationsRead());
        QCOMPARE(withAction(service, "list").last().queryValue("limit"), QStringLiteral("40"));
        QCOMPARE(withAction(service, "count").last().method, QByteArray("GET"));
        // Compared byte by byte, so the id must go out as a number and no extra field may be
        // added.
        QCOMPARE(withAction(service, "mark_read").last().body,
                 QByteArray("{\"action\":\"mark_read\",\"notification_id\":5}"));
        QCOMPARE(withAction(service, "mark_all_read").last().body, QByteArray("{\"action\":\"mark_all_read\"}"));

        // The last value is the photo path; without one the fields are sent straight away.
        QCOMPARE(text(runTask(repository->updateProfile({"Selam", "Adama", "", "Reader", "0911", std::nullopt}))
                          .value.value()),
                 QStringLiteral("Saved"));
        QCOMPARE(service.last("/api/app-pages-api.php").queryValue("action"), QStringLiteral("update_profile"));
        // The fields go out in this order, not sorted by key as a QJsonObject would write them.
        // The empty address is sent as an empty text, not left out.
        QCOMPARE(service.last("/api/app-pages-api.php").body,
                 QByteArray("{\"full_name\":\"Selam\",\"city\":\"Adama\",\"address\":\"\",\"bio\":\"Reader\","
                            "\"phone\":\"0911\"}"));
        // The spaces around the new password must survive, as they may be part of it; links and
        // photo paths are trimmed, passwords are not.
        QCOMPARE(text(runTask(repository->changePassword({"old pass", " new pass "})).value.value()),
                 QStringLiteral("Password updated"));
        QCOMPARE(service.last("/api/app-pages-api.php").queryValue("action"), QStringLiteral("change_password"));
        QCOMPARE(service.last("/api/app-pages-api.php").body,
                 QByteArray("{\"current_password\":\"old pass\",\"new_password\":\" new pass \"}"));
        QCOMPARE(text(runTask(repository->savePayout({"CBE", "1000 Selam"})).value.value()),
                 QStringLiteral("Payout method saved"));
        QCOMPARE(service.last("/api/app-pages-api.php").body,
                 QByteArray("{\"payout_method\":\"CBE\",\"payout_details\":\"1000 Selam\"}"));
    }

    void refusalsCarryTheServiceTextOrAFallback_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("notificationsText");
        QTest::addColumn<QString>("profileText");
        // The text "true" is not the boolean true and counts as a refusal. With no message to
        // show, each call uses its own fallback text.
        QTest::newRow("success as text") << QJsonObject{{"success", "true"}} << "Request failed"
                                         << "Failed to update profile";
        QTest::newRow("message first") << QJsonObject{{"success", false}, {"message", "M"}, {"error", "E"}} << "M"
                                       << "M";
        // The number 1 is no success either. "error" is used here because there is no "message",
        // which would go first.
        QTest::newRow("then error") << QJsonObject{{"success", 1}, {"error", "E"}} << "E"
                                    << "E";
    }
    void refusalsCarryTheServiceTextOrAFallback()
    {
        QFETCH(QJsonObject, reply);
        FakeWebService service;
        service.reply("/api/notifications.php", reply);
        service.reply("/api/app-pages-api.php", reply);
        TestContainer container(service.url());
        auto repository = container.get<ProfileRepository>();
        const auto counts = runTask(repository->getUnreadCounts());
        QTEST(counts.value->left().message, "notificationsText");
        // Empty details contain no photo, so the call reaches the fields endpoint and is refused
        // there, not at an upload.
        const auto saved = runTask(repository->updateProfile({}));
        QTEST(saved.value->left().message, "profileText");
    }

    void photoGoesUpBeforeTheFields_data()
    {
        QTest::addColumn<QString>("photo"); // "file": a real file
        QTest::addColumn<QJsonObject>("uploadReply");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("uploads");
        QTest::addColumn<int>("updates");
        const QJsonObject ok{{"success", true}, {"message", "Profile photo updated"}};
        QTest::newRow("photo, then fields") << "file" << ok << "Saved" << 1 << 1;
        // The upload is refused without a message, so the fallback text appears, and zero updates
        // show that the fields were held back.
        QTest::newRow("failed upload sends no fields")
            << "file" << QJsonObject{{"success", false}} << "failure: Failed to upload photo" << 1 << 0;
        // Spaces alone count as no photo: the upload is skipped and the fields are still saved.
        QTest::newRow("blank path: no upload") << "   " << ok << "Saved" << 0 << 1;
    }
    void photoGoesUpBeforeTheFields()
    {
        QFETCH(QString, photo);
        QFETCH(QJsonObject, uploadReply);
        FakeWebService service;
        service.reply("/api/upload-profile-photo.php", uploadReply);
        service.reply("/api/app-pages-api.php", {{"success", true}});
        TestContainer container(service.url());
        // The real path is known only once the container has its folder, so the table holds a
        // marker that is replaced here. The QFile closes at the end of this block, so the bytes
        // are on disk before the upload reads them.
        if (photo == "file") {
            photo = container.folder.filePath("my photo.jpg");
            QFile file(photo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("jpeg bytes");
        }

        // Spaces are put around the path to show that it is trimmed before use; the space inside
        // "my photo.jpg" has to stay.
        const auto outcome =
            runTask(container.get<ProfileRepository>()->updateProfile({"Selam", "", "", "", "", "  " + photo + " "}));
        QTEST(text(*outcome.value), "result");
        QTEST(service.requestCount("/api/upload-profile-photo.php"), "uploads");
        QTEST(service.requestCount("/api/app-pages-api.php"), "updates");
        // Rows without an upload have no parts to look at. Where there was one, it must be the
        // first request of all, which proves the order when the fields follow.
        if (service.requestCount("/api/upload-profile-photo.php") == 1) {
            const QList<MultipartPart> parts = service.last("/api/upload-profile-photo.php").parts();
            QCOMPARE(parts.size(), 1);
            QCOMPARE(parts[0].name, QStringLiteral("profile_photo"));
            QCOMPARE(parts[0].filename, QStringLiteral("my photo.jpg"));
            QCOMPARE(parts[0].content, QByteArray("jpeg bytes"));
            QCOMPARE(service.requests().first().path, QStringLiteral("/api/upload-profile-photo.php"));
        }
    }
};

KIRU_TEST_GUILESS_MAIN(TestProfileData)
#include "tst_profile_data.moc"
