#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include "core/network/api_client.h"
#include "core/platform/keychain_secure_store.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kKey = QString::fromLatin1(ApiClient::kTokenKey);

// A service name of this run alone, so no other entry is touched.
QString testService()
{
    return QStringLiteral("Kiru Books test %1").arg(QCoreApplication::applicationPid());
}

// Whether a file under the folder holds the text (a plain-text copy).
bool anyFileHolds(const QString &folder, const QByteArray &text)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

} // namespace

// The secure store on a real keychain. The first case needs the private
// D-Bus session with gnome-keyring that scripts/with-private-keychain starts
// (CTest runs it so as tst_keychain_store_secret_service); the second runs
// with no Secret Service at all.
class TestKeychainStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTokenLivesInTheSecretService()
    {
        if (qEnvironmentVariable("KIRU_SECRET_SERVICE") != QLatin1String("private"))
            QSKIP("runs inside scripts/with-private-keychain");
        const auto store = std::make_shared<KeychainSecureStore>(testService());
        QVERIFY(!runTask(store->write(kKey, QStringLiteral("tok-1"))).failed());
        QCOMPARE(*runTask(store->read(kKey)).value, std::optional<QString>("tok-1"));
        QVERIFY(!runTask(store->write(kKey, QStringLiteral("tok-2"))).failed());
        QCOMPARE(*runTask(store->read(kKey)).value, std::optional<QString>("tok-2"));
        QVERIFY(!runTask(store->remove(kKey)).failed());
        QCOMPARE(*runTask(store->read(kKey)).value, std::nullopt);
        QVERIFY(!runTask(store->remove(kKey)).failed()); // nothing left to delete

        // A token saved by one run is read back by the next one.
        const QUrl base(QStringLiteral("https://kirubooks.example"));
        QVERIFY(!runTask(ApiClient(base, store).saveToken(QStringLiteral("eyJ.session"))).failed());
        QCOMPARE(*runTask(ApiClient(base, store).getToken()).value, std::optional<QString>("eyJ.session"));
        QVERIFY(!runTask(ApiClient(base, store).clearToken()).failed());
        QCOMPARE(*runTask(store->read(kKey)).value, std::nullopt);
    }

    void withoutASecretServiceTheStoreFailsAtOnce()
    {
        if (qEnvironmentVariable("KIRU_SECRET_SERVICE") == QLatin1String("private"))
            QSKIP("needs a session without a Secret Service");
        // No session bus at all, and a home of our own to look into.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiru-test-bus");
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());

        KeychainSecureStore store(testService());
        // Ended well before the runner's limit: the store does not hang.
        const auto written = runTask(store.write(kKey, QStringLiteral("tok-plain")), 10'000);
        QVERIFY(written.finished);
        const auto error = written.errorAs<SecureStoreError>();
        QVERIFY(error.has_value());
        qInfo() << "The store says:" << error->what();
        QVERIFY(QByteArray(error->what()).size() > 0);
        const auto read = runTask(store.read(kKey), 10'000);
        QVERIFY(read.finished && read.errorAs<SecureStoreError>().has_value());
        // Nothing was written in plain text instead.
        QVERIFY(!anyFileHolds(home.path(), "tok-plain"));

        // The client keeps the token for this run and the user signed in.
        ApiClient client(QUrl(QStringLiteral("https://kirubooks.example")),
                         std::make_shared<KeychainSecureStore>(testService()));
        QVERIFY(!runTask(client.saveToken(QStringLiteral("tok-plain")), 10'000).failed());
        QCOMPARE(*runTask(client.getToken()).value, std::optional<QString>("tok-plain"));
        QVERIFY(!anyFileHolds(home.path(), "tok-plain"));
    }
};

KIRU_TEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychain_store.moc"
