/*
 * Checks how the data source turns an app path into the address a web view loads. A guest gets the
 * page itself; a signed-in user gets a session address carrying the token and a redirect, except
 * that PDF pages with a usable id first ask the service for a stream address. Each test scripts
 * that lookup on a fake service and compares either the whole resulting address or only its
 * redirect.
 */
#include <QUrlQuery>
#include <QtTest>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "features/webview_bridge/data/datasources/webview_bridge_remote_data_source.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Owns the data source with its client and store, so a test can seed the store and resolve paths
// on one object.
struct Bridge {
    // The store is declared first because the client is built from it, and the data source from
    // the client.
    explicit Bridge(const QUrl &base)
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(base, store)), dataSource(api)
    {
    }
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    WebviewBridgeRemoteDataSource dataSource;

    QUrl handOff(const QString &path)
    {
        // The plus sign and slash in this token have a special meaning in a query, so an unescaped
        // token would show up in the comparison.
        const auto outcome = runTask(dataSource.resolveAuthenticatedLoadUri(QStringLiteral("tok+/1"), path));
        // A failed resolve becomes an empty address, so the caller's comparison fails instead of
        // reading a missing value.
        return outcome.failed() ? QUrl() : *outcome.value;
    }
};

QString redirectOf(const QUrl &url)
{
    // Decodes percent escapes, so tests can compare the plain path. A plus sign stays as it is,
    // because QUrlQuery does not read it as a space.
    return QUrlQuery(url).queryItemValue(QStringLiteral("redirect"), QUrl::FullyDecoded);
}

} // namespace

class TestWebviewBridge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guestAndHandOffAddresses()
    {
        FakeWebService service;
        Bridge bridge(service.url());
        QCOMPARE(bridge.dataSource.buildGuestLoadUri(QStringLiteral("wallet?tab=1")),
                 QUrl(service.url().toString() + QStringLiteral("/wallet?tab=1")));

        // The path has no leading slash and holds a space, so it shows both that the slash is
        // added and how the space is escaped.
        const QUrl handOff = bridge.handOff(QStringLiteral("dashboard?x=a b"));
        QCOMPARE(handOff.path(), QStringLiteral("/api/mobile-session.php"));
        QCOMPARE(handOff.host(), service.url().host());
        // Token: + becomes %2B and / becomes %2F. Redirect: the added / becomes %2F, ? becomes
        // %3F, = becomes %3D and the space becomes +.
        QCOMPARE(handOff.query(QUrl::FullyEncoded),
                 QStringLiteral("access_token=tok%2B%2F1&redirect=%2Fdashboard%3Fx%3Da+b"));
        // Both addresses are put together locally, without asking the service.
        QCOMPARE(service.requests().size(), 0);

        bridge.store->values.insert(QString::fromLatin1(ApiClient::kTokenKey), QStringLiteral("stored"));
        QCOMPARE(*runTask(bridge.dataSource.getAccessToken()).value, std::optional<QString>(QStringLiteral("stored")));
    }

    void pdfPagesWithoutAnIdSkipTheLookup()
    {
        FakeWebService service;
        Bridge bridge(service.url());
        // Zero, a missing id and a non-numeric id all count as no id: the page stays the redirect
        // target as it was given.
        QCOMPARE(redirectOf(bridge.handOff(QStringLiteral("/read-pdf?id=0"))), QStringLiteral("/read-pdf?id=0"));
        QCOMPARE(redirectOf(bridge.handOff(QStringLiteral("/read-pdf"))), QStringLiteral("/read-pdf"));
        QCOMPARE(redirectOf(bridge.handOff(QStringLiteral("/stream-pdf?id=x"))), QStringLiteral("/stream-pdf?id=x"));
        QCOMPARE(service.requestCount(QStringLiteral("/api/pdf-stream-url.php")), 0);
    }

    void pdfPagesAskForTheirStream()
    {
        FakeWebService service;
        Bridge bridge(service.url());
        const QString lookup = QStringLiteral("/api/pdf-stream-url.php");

        // A bridge address is loaded exactly as sent, without the session hand-off. Its %2B must
        // survive, since decoding it would change the query.
        service.reply(lookup, {{"success", true}, {"stream_bridge_url", "https://cdn.example/s/9?sig=a%2Bb"}});
        QCOMPARE(bridge.handOff(QStringLiteral("/read-pdf?id=9")),
                 QUrl(QStringLiteral("https://cdn.example/s/9?sig=a%2Bb")));
        QCOMPARE(service.last(lookup).queryValue(QStringLiteral("id")), QStringLiteral("9"));

        // An empty bridge address counts as absent, so the stream path becomes the redirect, with
        // a leading slash added: reader/9 gives /reader/9.
        service.reply(lookup, {{"success", true}, {"stream_bridge_url", ""}, {"stream_path", "reader/9"}});
        QCOMPARE(redirectOf(bridge.handOff(QStringLiteral("/stream-pdf?id=9"))), QStringLiteral("/reader/9"));

        // A success that names no stream falls back to the page that was asked for.
        service.reply(lookup, {{"success", true}});
        QCOMPARE(redirectOf(bridge.handOff(QStringLiteral("/read-pdf?id=9"))), QStringLiteral("/read-pdf?id=9"));
    }

    void aRefusedLookupFails_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("with a message") << QJsonObject{{"success", false}, {"message", "Buy this book first"}} << 403
                                        << "Buy this book first";
        QTest::newRow("without one") << QJsonObject{{"success", false}} << 403 << "PDF access denied";
        // Like every other reply, only the JSON value true is a success.
        QTest::newRow("success as text") << QJsonObject{{"success", "1"},
                                                        {"stream_bridge_url", "https://cdn.example/s/4"}}
                                         << 200 << "PDF access denied";
        // The bridge address is present here, so a loose truth test on success would resolve it
        // instead of failing.
        QTest::newRow("success as a number")
            << QJsonObject{{"success", 1}, {"stream_bridge_url", "https://cdn.example/s/4"}} << 200
            << "PDF access denied";
    }
    void aRefusedLookupFails()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, status);
        QFETCH(QString, message);
        FakeWebService service;
        service.reply(QStringLiteral("/api/pdf-stream-url.php"), reply, status);
        Bridge bridge(service.url());
        const auto outcome = runTask(
            bridge.dataSource.resolveAuthenticatedLoadUri(QStringLiteral("t"), QStringLiteral("/read-pdf?id=4")));
        // The failure must arrive as an AppException carrying the service's message, or the fixed
        // text when the reply has none.
        QCOMPARE(outcome.errorAs<AppException>()->message(), message);
    }
};

KIRU_TEST_MAIN(TestWebviewBridge)
#include "tst_webview_bridge.moc"
