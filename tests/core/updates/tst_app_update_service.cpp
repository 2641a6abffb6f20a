/*
 * Runs the update check against a fake web service and a settings file in a temporary folder, then
 * the update notifications with and without a facility to show them. Before each test or data row
 * init() makes a new folder, store and fake service; the test seeds the stored policy, sets the
 * reply, builds a service through makeService() and waits for its coroutine with runTask(). The
 * outcome is then compared with the settings key mandatory_windows_update_policy, which the
 * helpers here and the service both use, so a renamed key has to change on both sides. The
 * notification tests share that store, where update_notified_build holds the build last shown.
 */
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "core/network/app_exception.h"
#include "core/platform/local_notifications.h"
#include "core/updates/app_update_notifications.h"
#include "core/updates/app_update_service.h"
#include "support/fake_web_service.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;
using namespace std::chrono_literals;

namespace {

const QString kAppVersionPath = QStringLiteral("/api/app-version.php");
const QString kDownload = QStringLiteral("https://kirubooks.com/download/windows");

// The defaults give a policy the service accepts, so a row that expects a refusal spoils one
// value, such as the store address or latest_build, and leaves the rest valid.
QJsonObject windowsPolicy(int latestBuild, int minBuild, const QString &storeUrl = kDownload)
{
    return QJsonObject{{"latest_version", "1.2.0"},  {"latest_build", latestBuild}, {"min_version", "1.1.0"},
                       {"min_build", minBuild},      {"force_update", true},        {"store_url", storeUrl},
                       {"message", "Please update."}};
}

// Takes any JSON value, so a row can put an incomplete policy under "windows". Rows that need
// another "success" value or platform key build the outer object themselves.
QJsonObject versionReply(const QJsonValue &windows)
{
    return QJsonObject{{"success", true}, {"windows", windows}};
}

// A notification facility that can be set up and records what it shows.
class RecordingNotifications : public LocalNotifications {
public:
    QCoro::Task<> initialize() override
    {
        ++initializations;
        co_return;
    }
    QCoro::Task<> requestPermission() override
    {
        ++permissionRequests;
        co_return;
    }
    // Keeps the body and payload and drops the id and title, so a changed title would not be
    // noticed by these tests.
    QCoro::Task<> show(int, QString, QString body, QString payload) override
    {
        shown.append({body, payload});
        co_return;
    }
    QCoro::Task<> cancel(int) override
    {
        ++cancels;
        co_return;
    }

    int initializations = 0;
    int permissionRequests = 0;
    int cancels = 0;
    QList<QPair<QString, QString>> shown;
};

} // namespace

// Lets a reply travel through a QFETCH data column. The macro specializes a Qt template and so has
// to stand outside any namespace, with the type's full name.
Q_DECLARE_METATYPE(kiru::httpkit::HttpReply)

class TestAppUpdateService : public QObject {
    Q_OBJECT

private:
    // Every test keeps its policy in a settings file of its own.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Shared with each service and notifier a test builds, so the test reads the same QSettings
    // object they write to.
    std::shared_ptr<QSettings> m_store;
    std::unique_ptr<FakeWebService> m_service;

    // An empty baseUrl means the fake service; a test passes closedPortUrl() to make the service
    // unreachable. The installed build is captured by value, so the callback stays valid after
    // this function returns. The three limits of 1500 ms keep failing rows short and must stay
    // below the 3000 ms delay of the "too slow" row.
    std::shared_ptr<AppUpdateService> makeService(int installedBuild, const QUrl &baseUrl = {})
    {
        AppUpdateService::Options options;
        options.baseUrl = baseUrl.isEmpty() ? m_service->url() : baseUrl;
        options.store = m_store;
        options.installed = [installedBuild] { return PackageInfo{"1.0.0", QString::number(installedBuild)}; };
        options.connectTimeout = 1500ms;
        options.receiveTimeout = 1500ms;
        options.requestLimit = 1500ms;
        return std::make_shared<AppUpdateService>(std::move(options));
    }

    // Writes the policy through policyJson(), the same form the checks expect to read back. The
    // version 1.5.0 differs from the 1.2.0 of windowsPolicy(), so a stored and a remote policy
    // never have the same text.
    void storePolicy(int latestBuild, int minBuild)
    {
        AppUpdateInfo info;
        info.latestVersion = "1.5.0";
        info.latestBuild = latestBuild;
        info.minBuild = minBuild;
        info.storeUrl = kDownload;
        m_store->setValue("mandatory_windows_update_policy", QString::fromUtf8(info.policyJson()));
    }

    // Gives an empty string when nothing is stored, which onlyAChangedPolicyIsWritten() relies on
    // to see that the first check wrote something.
    QString storedPolicy() const { return m_store->value("mandatory_windows_update_policy").toString(); }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_store = std::make_shared<QSettings>(m_folder->filePath("settings.ini"), QSettings::IniFormat);
        m_service = std::make_unique<FakeWebService>();
    }
    void cleanup()
    {
        // The store goes before the folder because QSettings writes pending changes when it is
        // destroyed, and its file lies in that folder.
        m_service.reset();
        m_store.reset();
        m_folder.reset();
    }

    void upToDateRemoteReplacesTheStoredPolicy()
    {
        // Stored build 11 is below the installed 12 and asks for nothing, so the remote policy
        // takes its place. The remote latest build equals the installed one, and 12 against 12 is
        // no update.
        storePolicy(11, 1);
        m_service->reply(kAppVersionPath, versionReply(windowsPolicy(12, 10)));
        // The temporary shared pointer lives until the end of the full expression, so the service
        // outlives the coroutine that runTask() waits for.
        const auto outcome = runTask(makeService(12)->check());
        QVERIFY(!outcome.failed());
        const AppUpdateInfo &info = *outcome.value;
        QVERIFY(!info.updateAvailable());
        QCOMPARE(info.latestBuild, 12);
        QCOMPARE(info.currentBuild, 12);
        QCOMPARE(info.currentVersion, QString("1.0.0"));
        QCOMPARE(storedPolicy(), QString::fromUtf8(info.policyJson()));

        const HttpRequest request = m_service->last(kAppVersionPath);
        QCOMPARE(request.method, QByteArray("GET"));
        bool isNumber = false;
        // The "_" parameter has to be a positive number. toLongLong() sets isNumber before the
        // right side of && reads it, so the order of the two operands matters.
        QVERIFY(request.queryValue("_").toLongLong(&isNumber) > 0 && isNumber);
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Cache-Control"), QByteArray("no-cache"));
        QVERIFY(request.header("Authorization").isEmpty());
    }

    // Every start asks; an answer that matches the kept policy leaves the
    // settings file alone (rewriting it flushes the disk twice before the
    // page shows), and a new answer is still written.
    void onlyAChangedPolicyIsWritten()
    {
        m_service->reply(kAppVersionPath, versionReply(windowsPolicy(12, 10)));
        QVERIFY(!runTask(makeService(12)->check()).failed());
        const QString kept = storedPolicy();
        QVERIFY(!kept.isEmpty());
        const QString path = m_folder->filePath("settings.ini");
        // A date far in the past makes a write visible: a rewritten file gets the present time,
        // however quickly the checks follow each other.
        const QDateTime longAgo(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
        {
            // The block closes the file before the next check. ReadWrite opens it without
            // truncating, so the policy in it survives the change of its time.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }

        // This is a new service object, so it can know the kept policy only from the store and not
        // from the first check.
        QVERIFY(!runTask(makeService(12)->check()).failed());
        QCOMPARE(QFileInfo(path).lastModified().toUTC(), longAgo);
        QCOMPARE(storedPolicy(), kept);

        m_service->reply(kAppVersionPath, versionReply(windowsPolicy(13, 10)));
        QVERIFY(!runTask(makeService(12)->check()).failed());
        QVERIFY(QFileInfo(path).lastModified().toUTC() > longAgo);
        QSettings reread(path, QSettings::IniFormat);
        // No other value in this policy contains 13: the versions are 1.2.0 and 1.1.0 and the
        // minimum build is 10. The match therefore comes from latest_build.
        QVERIFY(reread.value("mandatory_windows_update_policy").toString().contains("13"));
    }

    // What wins between the stored policy and the web service's answer.
    void storedRequiredPolicyAndRemote_data()
    {
        QTest::addColumn<int>("storedLatest");
        QTest::addColumn<int>("installed");
        QTest::addColumn<QJsonValue>("remote"); // null: the service is unreachable
        QTest::addColumn<int>("latestBuild");
        QTest::addColumn<bool>("updateAvailable");

        QTest::newRow("service unreachable: stored") << 15 << 12 << QJsonValue() << 15 << true;
        // Stored 15 is above the installed 12 and above both remote numbers, 13 and 10, so a lower
        // answer does not withdraw an update already required.
        QTest::newRow("remote lower: stored") << 15 << 12 << QJsonValue(windowsPolicy(13, 10)) << 15 << true;
        // The remote minimum 16 is above the stored 15, which is enough for the remote policy to
        // win although its latest build, 13, is lower.
        QTest::newRow("remote min above stored: remote") << 15 << 12 << QJsonValue(windowsPolicy(13, 16)) << 13 << true;
        QTest::newRow("remote higher: remote") << 15 << 12 << QJsonValue(windowsPolicy(16, 10)) << 16 << true;
        // With 15 installed the stored policy is already met and no longer holds the remote one
        // back. The lower remote build 13 is taken, and 15 against 13 needs no update.
        QTest::newRow("stored installed already: remote")
            << 15 << 15 << QJsonValue(windowsPolicy(13, 10)) << 13 << false;
        // Build 20 would win by number, but a store address without https makes the whole remote
        // policy unusable.
        QTest::newRow("remote invalid (http address): stored")
            << 15 << 12 << QJsonValue(windowsPolicy(20, 20, "http://kirubooks.com/x.exe")) << 15 << true;
    }
    void storedRequiredPolicyAndRemote()
    {
        QFETCH(int, storedLatest);
        QFETCH(int, installed);
        QFETCH(QJsonValue, remote);
        storePolicy(storedLatest, 1);
        QUrl base;
        // A null column leaves the fake service without a reply and points the service at a closed
        // port. Otherwise base stays empty and makeService() uses the fake service's address.
        if (remote.isNull())
            base = closedPortUrl();
        else
            m_service->reply(kAppVersionPath, versionReply(remote));

        const auto outcome = runTask(makeService(installed, base)->check());
        QVERIFY(!outcome.failed());
        QTEST(outcome.value->latestBuild, "latestBuild");
        QTEST(outcome.value->updateAvailable(), "updateAvailable");
        // Whichever policy wins, the store holds that same policy after the check.
        QCOMPARE(storedPolicy(), QString::fromUtf8(outcome.value->policyJson()));
    }

    // Without a stored policy, any unusable answer fails the check.
    void unusableRemoteWithoutStoredPolicyFails_data()
    {
        QTest::addColumn<HttpReply>("reply");
        const auto json = [](const QJsonObject &object, int status = 200) { return HttpReply::json(object, status); };
        QTest::newRow("http store address")
            << json(versionReply(windowsPolicy(13, 1, "http://kirubooks.com/download")));
        QTest::newRow("address without host") << json(versionReply(windowsPolicy(13, 1, "https://")));
        // A missing store address has no default and fails the check, unlike the fields covered by
        // missingFieldsTakeTheirDefaults().
        QTest::newRow("no store address") << json(versionReply(QJsonObject{{"latest_build", 13}}));
        QTest::newRow("latest build 0") << json(versionReply(windowsPolicy(0, 1)));
        QJsonObject notANumber = windowsPolicy(1, 1);
        notANumber["latest_build"] = "thirteen";
        QTest::newRow("latest build not a number") << json(versionReply(notANumber));
        QTest::newRow("success false") << json(QJsonObject{{"success", false}, {"windows", windowsPolicy(13, 1)}});
        // "success" has to be a JSON boolean here; the text "true" is refused, although
        // latest_build may come as text.
        QTest::newRow("success as text") << json(QJsonObject{{"success", "true"}, {"windows", windowsPolicy(13, 1)}});
        QTest::newRow("android only") << json(QJsonObject{{"success", true}, {"android", windowsPolicy(13, 1)}});
        // The body is a valid policy, so the status alone has to make the answer unusable.
        QTest::newRow("status 404") << json(versionReply(windowsPolicy(13, 1)), 404);
        QTest::newRow("status 503") << json(versionReply(windowsPolicy(13, 1)), 503);
        QTest::newRow("not JSON") << HttpReply::text("<html>maintenance</html>");
        QTest::newRow("dropped") << HttpReply::dropped();
        HttpReply late = json(versionReply(windowsPolicy(13, 1)));
        // Twice the 1500 ms limits set in makeService(), so the check gives up before the reply
        // arrives.
        late.delayMs = 3000;
        QTest::newRow("too slow") << late;
    }
    void unusableRemoteWithoutStoredPolicyFails()
    {
        QFETCH(HttpReply, reply);
        m_service->on(kAppVersionPath, [reply](const HttpRequest &) { return reply; });
        const auto outcome = runTask(makeService(12)->check());
        const auto error = outcome.errorAs<AppException>();
        QVERIFY(error.has_value());
        // Each row, from a bad field to a dropped connection, ends in this one message for the
        // user, and nothing of the refused answer is stored.
        QCOMPARE(error->message(), QString("Could not check for updates. Check your connection and retry."));
        QVERIFY(!m_store->contains("mandatory_windows_update_policy"));
    }

    void missingFieldsTakeTheirDefaults()
    {
        m_service->reply(kAppVersionPath, versionReply(QJsonObject{{"latest_build", "13"}, {"store_url", kDownload}}));
        const auto outcome = runTask(makeService(12)->check());
        QVERIFY(!outcome.failed());
        // Comparing the whole text also fixes the order of the keys and shows that latest_build,
        // sent as the text "13", is stored as a number.
        QCOMPARE(storedPolicy(),
                 QString("{\"latest_version\":\"\",\"latest_build\":13,\"min_version\":\"1.0.0\",\"min_build\":1,"
                         "\"force_update\":true,\"store_url\":\"https://kirubooks.com/download/windows\","
                         "\"message\":\"A new version of Kiru Books is available. Please update to continue.\"}"));
        QVERIFY(outcome.value->updateAvailable());
    }

    void unreadableStoredPolicyCountsAsNone_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "{broken";
        QTest::newRow("array") << "[1,2]";
        // This is well-formed JSON with an https address; build 0 is what makes it invalid.
        QTest::newRow("invalid policy") << "{\"latest_build\":0,\"store_url\":\"https://kirubooks.com\"}";
    }
    void unreadableStoredPolicyCountsAsNone()
    {
        QFETCH(QString, stored);
        m_store->setValue("mandatory_windows_update_policy", stored);
        auto service = makeService(12, closedPortUrl());
        // loadCached() gives an empty optional for such a text instead of failing. With the
        // service unreachable too, check() has nothing to fall back on and fails.
        QCOMPARE(*runTask(service->loadCached()).value, std::optional<AppUpdateInfo>());
        QVERIFY(runTask(service->check()).failed());
    }

    void desktopNotificationsShowAndStoreNothing()
    {
        // Without a facility as second argument, set-up ends in NotificationSetupError. The failed
        // notification must not record build 20, or that build would count as already shown.
        auto notifications = std::make_shared<AppUpdateNotifications>(m_store);
        QVERIFY(runTask(notifications->initialize()).errorAs<NotificationSetupError>().has_value());
        AppUpdateInfo required;
        required.latestBuild = 20;
        required.currentBuild = 12;
        QVERIFY(runTask(notifications->notifySilently(required)).failed());
        QVERIFY(!m_store->contains("update_notified_build"));
    }

    void phoneNotificationShowsOncePerBuild()
    {
        auto facility = std::make_shared<RecordingNotifications>();
        auto notifications = std::make_shared<AppUpdateNotifications>(m_store, facility);
        AppUpdateInfo upToDate;
        upToDate.currentBuild = 5;
        QVERIFY(!runTask(notifications->notifySilently(upToDate)).failed());
        QCOMPARE(facility->cancels, 0); // nothing to withdraw before set-up

        AppUpdateInfo required;
        required.latestVersion = "2.0.0";
        required.latestBuild = 20;
        required.currentBuild = 12;
        // A message of blanks counts as missing, so the body is made from the version instead.
        required.message = "  ";
        required.storeUrl = "https://kirubooks.com/get";
        QVERIFY(!runTask(notifications->notifySilently(required)).failed());
        // Build 20 was recorded by the silent call before, so this call shows nothing and does not
        // ask for permission either.
        QVERIFY(!runTask(notifications->notifyIfNeeded(required)).failed());
        QCOMPARE(facility->shown.size(), 1);
        QCOMPARE(facility->shown[0].first, QString("Version 2.0.0 is ready. Tap to update on Google Play."));
        QCOMPARE(facility->shown[0].second, QString("kiru_update|https://kirubooks.com/get"));
        QCOMPARE(facility->permissionRequests, 0);
        QCOMPARE(m_store->value("update_notified_build").toInt(), 20);

        // A build other than the recorded 20 is shown again. notifyIfNeeded() asks for permission
        // on this path, while notifySilently() did not, and the facility is still set up just
        // once.
        required.latestBuild = 21;
        QVERIFY(!runTask(notifications->notifyIfNeeded(required)).failed());
        QCOMPARE(facility->shown.size(), 2);
        QCOMPARE(facility->permissionRequests, 1);
        QCOMPARE(facility->initializations, 1);
        // Now that the facility is set up, an up-to-date result withdraws the notification; the
        // same call at the start of the test cancelled nothing.
        QVERIFY(!runTask(notifications->notifySilently(upToDate)).failed());
        QCOMPARE(facility->cancels, 1);
    }
};

KIRU_TEST_GUILESS_MAIN(TestAppUpdateService)
#include "tst_app_update_service.moc"
