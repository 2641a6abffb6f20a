/*
 * Runs the web service clients against small servers on loopback and checks both directions: what
 * a request carries on the wire, and what the caller gets for each kind of reply, refusal, stall
 * or broken connection. A test seeds the in-memory token store, runs a client's coroutine to its
 * end or starts it and lets it run, then reads the outcome and the request the server recorded.
 * Failures are mostly compared after ErrorHandler has turned the exception into a kind, a text and
 * a status. Three helpers make situations the fake service does not cover here: an upload read
 * after a pause, a reply without an end, and an action placed just after a reply has finished.
 * Servers and clients share one event loop, so neither side may block it.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <utility>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/error_handler.h"
#include "core/network/public_json_client.h"
#include "core/network/reply_envelope.h"
#include "core/network/upload_progress.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Taken from the client's own constant, so tests seed and inspect the same entry that the client
// uses.
const QString kTokenKey = QString::fromLatin1(ApiClient::kTokenKey);

// Pairs a client with a store the test can reach. The client reads the token with its first
// request and not on construction, so a test may put one into the store after building this, but
// must do so before the first call. The store is declared first because members are initialised in
// that order and the client takes it.
struct Client {
    explicit Client(const QUrl &base, ApiClient::Options options = {})
        : store(std::make_shared<InMemorySecureStore>()), api(base, store, options)
    {
    }
    std::shared_ptr<InMemorySecureStore> store;
    ApiClient api;
};

// Tests compare the failure a user would be shown, so the step from exception to kind, text and
// status is covered along with the client.
template <typename T> Failure failureOf(const Outcome<T> &outcome)
{
    return ErrorHandler::fromException(outcome.error);
}

// Reads a list the way a data source does, so every step that can fail
// (transport, status, envelope, shape) is on the way.
QCoro::Task<QJsonArray> readBookList(ApiClient &api, QString path)
{
    // The path is taken by value, because a coroutine goes on after its caller's temporaries are
    // gone. The client is a reference and has to outlive the task.
    const ApiResponse response = co_await api.get(path);
    // Throws for a reply that reports no success. The text given here is used when the reply has
    // no message of its own, as in the "404 refusal" row further down.
    const QJsonObject map = successfulMap(response, QStringLiteral("Could not load books"));
    // Throws when the field is not a list, for example when "books" is 5.
    co_return objectList(map, QLatin1String("books"));
}

// Reads an upload the way a slow uplink delivers it: after the request head it
// stops reading for `pauseMs` (so the client's writes stall once the socket
// buffers are full), then reads the body in full and answers 200. The test
// stays on loopback and the pause is what a slow line looks like to the client.
class SlowReadingServer : public QObject {
public:
    // One object serves one upload, because the head, the counters and the pause belong to the
    // server and not to a socket. Listening without a port lets the system choose a free one,
    // which url() then reports.
    explicit SlowReadingServer(int pauseMs) : m_pauseMs(pauseMs)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    // Counts the request body as sent. For a form that includes the boundaries and part headers,
    // so the number is larger than the file alone.
    qint64 bodyBytesRead() const { return m_bodyRead; }

private:
    void serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        // A small read buffer makes Qt stop taking bytes from the kernel while
        // this side is not reading.
        socket->setReadBufferSize(16 * 1024);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readSome(socket); });
    }
    // Works in two phases. Until the head is complete, bytes are gathered in m_head; then the
    // length is noted, reading pauses once, and from there on body bytes are only counted until
    // the announced length is reached and the answer goes out.
    void readSome(QTcpSocket *socket)
    {
        // Data can still arrive during the pause. Leaving it unread fills the 16 KB socket buffer,
        // and that is what brings the client's sending to a halt.
        if (m_paused)
            return;
        // A negative length means that the head is not complete yet. It may come in several
        // pieces, so the search for the blank line runs over everything gathered so far.
        if (m_contentLength < 0) {
            m_head += socket->read(16 * 1024);
            const qsizetype end = m_head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            for (const QByteArray &line : m_head.left(end).split('\n')) {
                // The name with its colon is 15 characters long, and trimming removes the blank
                // before the number and the carriage return that splitting at the newline leaves
                // behind.
                if (line.toLower().startsWith("content-length:"))
                    m_contentLength = line.mid(15).trimmed().toLongLong();
            }
            // The last read may have taken the start of the body along. With 1000 bytes gathered
            // and the blank line at 300, 1000 - 300 - 4 = 696 bytes belong to the body and must be
            // counted, or the end would not be reached.
            m_bodyRead = m_head.size() - end - 4;
            m_paused = true;
            // Reading has to be resumed by hand: bytes that are already buffered raise no new
            // signal, so the transfer would otherwise stay stuck after the pause.
            QTimer::singleShot(m_pauseMs, this, [this, socket] {
                m_paused = false;
                readSome(socket);
            });
            return;
        }
        m_bodyRead += socket->read(16 * 1024).size();
        if (m_bodyRead >= m_contentLength) {
            // The announced length of 32 is the exact size of the JSON text that follows; change
            // one and the other has to follow.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 32\r\n"
                          "Connection: close\r\n\r\n{\"success\":true,\"message\":\"Got\"}");
            // Closes only after the bytes still queued for writing have gone out.
            socket->disconnectFromHost();
        } else if (socket->bytesAvailable() > 0) {
            // Buffered bytes beyond the 16 KB just read raise no further signal, so another turn
            // is asked for. Going through the event loop lets the client, which runs in the same
            // thread, keep sending in between.
            QTimer::singleShot(0, this, [this, socket] { readSome(socket); });
        }
    }

    QTcpServer m_server;
    int m_pauseMs;
    bool m_paused = false;
    QByteArray m_head;
    // Stays at -1 until the head has been read, which is how readSome tells its two phases apart.
    qint64 m_contentLength = -1;
    qint64 m_bodyRead = 0;
};

// Answers every request with a body of no announced length that it keeps
// writing, chunk by chunk, until the client goes away or `limit` bytes are out.
class EndlessReplyServer : public QObject {
public:
    // The limit keeps a test from running on forever if the client does not stop by itself. The
    // last chunk may go over it, since the check comes before a chunk is written.
    explicit EndlessReplyServer(qint64 limit) : m_limit(limit)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    // Counts bytes handed to the socket, which can be somewhat more than the client has received.
    qint64 written() const { return m_written; }
    bool clientLeft() const { return m_clientLeft; }

private:
    void serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // The flag belongs to the server and is not reset, so one object answers one request.
            // Further data from the client must not start a second reply in the middle of the
            // first.
            if (m_answering)
                return;
            m_answering = true;
            socket->readAll();
            // There is no length header, and the connection closes at the end, so the client can
            // learn the size of the body only by reading it.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                          "{\"success\":true,\"books\":[");
            writeMore(socket);
        });
        // Each report of written bytes asks for the next chunk, so the reply keeps going without a
        // loop that would hold up the client in the same thread.
        QObject::connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { writeMore(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { m_clientLeft = true; });
    }
    void writeMore(QTcpSocket *socket)
    {
        // One entry is 9 bytes long, so a chunk has 54,000 bytes. It is built once and shared by
        // all calls.
        static const QByteArray chunk = QByteArray("{\"id\":1},").repeated(6000);
        // Nothing new is written while earlier bytes still wait here. So at most one chunk is
        // queued on this side, and the count stays close to what has really gone out, which the
        // tests rely on when they set a bound for it.
        if (m_clientLeft || socket->state() != QAbstractSocket::ConnectedState || m_written >= m_limit ||
            socket->bytesToWrite() > 0)
            return;
        socket->write(chunk);
        m_written += chunk.size();
    }

    QTcpServer m_server;
    qint64 m_limit;
    qint64 m_written = 0;
    bool m_answering = false;
    bool m_clientLeft = false;
};

// Runs `act` once, in the first turn of the event loop after a reply of this
// process has finished: before anything the reply's end has queued runs.
class WhenAReplyHasEnded : public QObject {
public:
    // Installed on the application object, the filter sees events for every object of the main
    // thread, so the test needs no access to the client's inner reply.
    explicit WhenAReplyHasEnded(std::function<void()> act) : m_act(std::move(act))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WhenAReplyHasEnded() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // Qt's network thread hands a reply its end through a queued call;
        // what this posts now comes before whatever that call queues.
        if (!m_act || event->type() != QEvent::MetaCall)
            return false;
        auto *reply = qobject_cast<QNetworkReply *>(receiver);
        // At this moment the event has not been delivered. The reply is still unfinished, and only
        // the call posted here can see whether this event was the one that ended it.
        if (reply && !reply->isFinished()) {
            QMetaObject::invokeMethod(
                this,
                [this, reply = QPointer<QNetworkReply>(reply)] {
                    // The reply may be gone or still running by now, in which case a later event
                    // gets its chance. Emptying m_act before calling it makes sure the action runs
                    // once, even if it causes further events.
                    if (m_act && reply && reply->isFinished())
                        std::exchange(m_act, {})();
                },
                Qt::QueuedConnection);
        }
        // Returning false lets the event go on to the reply; the filter only watches.
        return false;
    }

private:
    std::function<void()> m_act;
};

} // namespace

class TestCoreNetwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void getSendsHeadersTokenAndEncodedQuery()
    {
        FakeWebService service;
        service.reply("/api/books.php", {{"success", true}});
        Client client(service.url());
        client.store->values.insert(kTokenKey, "tok-1");

        // The values cover four cases: reserved characters, a list sent as a repeated key, a whole
        // number stored as a double that keeps its ".0", and an invalid variant, which is left out
        // of the query altogether.
        const auto outcome = runTask(client.api.get(
            "/api/books.php",
            {{"search", "C++ & Go"}, {"category", QStringList{"1", "2"}}, {"min_price", 150.0}, {"none", QVariant()}}));
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value->statusCode, 200);
        QCOMPARE(ApiClient::asMap(*outcome.value).value("success").toBool(), true);

        const HttpRequest request = service.last("/api/books.php");
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(request.header("accept"), QByteArray("application/json"));
        QCOMPARE(request.queryValue("search"), QStringLiteral("C++ & Go"));
        QCOMPARE(request.queryValues("category"), (QStringList{"1", "2"}));
        QCOMPARE(request.queryValue("min_price"), QStringLiteral("150.0"));
        QVERIFY(!request.hasQuery("none"));
    }

    void postSendsJsonInOrderWithoutTokenWhenNoneStored()
    {
        FakeWebService service;
        service.reply("/api/login.php", {{"success", true}});
        Client client(service.url());

        // An ordered list is used because QJsonObject sorts its keys and would put "device_info"
        // first. The comparison below is on the exact bytes, so the order is part of what is
        // checked.
        const KeyValues body{{"email", "a@b.c"}, {"password", "p"}, {"device_info", "kiru_windows_desktop"}};
        QVERIFY(!runTask(client.api.post("/api/login.php", body)).failed());
        const HttpRequest request = service.last("/api/login.php");
        QCOMPARE(request.method, QByteArray("POST"));
        QVERIFY(request.header("authorization").isEmpty());
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QCOMPARE(request.body,
                 QByteArray("{\"email\":\"a@b.c\",\"password\":\"p\",\"device_info\":\"kiru_windows_desktop\"}"));
    }

    void statusesBelow500AreReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("403") << 403;
        QTest::newRow("422") << 422;
    }
    void statusesBelow500AreReplies()
    {
        QFETCH(int, status);
        FakeWebService service;
        service.reply("/api/x.php", {{"success", false}, {"message", "Nope"}}, status);
        Client client(service.url());
        const auto outcome = runTask(client.api.get("/api/x.php"));
        // A refusal by the service is not an error of the transport. The call completes, and the
        // caller finds the status and the message in the reply.
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value->statusCode, status);
        QCOMPARE(ApiClient::asMap(*outcome.value).value("message").toString(), QStringLiteral("Nope"));
    }

    void serverErrorsBecomeFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expectedMessage");
        QTest::newRow("JSON message") << QByteArray("{\"success\":false,\"message\":\"Database is down\"}")
                                      << QStringLiteral("Database is down");
        QTest::newRow("HTML page")
            << QByteArray("<html><body>Fatal error</body></html>")
            << QStringLiteral("The server could not complete the request (status 500). Please try again later.");
        // A message that is present but null counts as none, so the general text with the status
        // is used, as for the HTML page.
        QTest::newRow("null message falls through")
            << QByteArray("{\"message\":null}")
            << QStringLiteral("The server could not complete the request (status 500). Please try again later.");
    }
    void serverErrorsBecomeFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expectedMessage);
        FakeWebService service;
        service.on("/api/x.php", [body](const HttpRequest &) { return HttpReply::text(body, 500, "text/html"); });
        Client client(service.url());
        const auto outcome = runTask(client.api.get("/api/x.php"));
        QVERIFY(outcome.failed());
        const auto error = outcome.errorAs<RequestError>();
        QVERIFY(error.has_value());
        // The error thrown by the call already tells a bad reply from a broken connection, before
        // ErrorHandler makes a text of it.
        QCOMPARE(error->kind(), RequestError::Kind::BadResponse);
        const Failure failure = failureOf(outcome);
        QCOMPARE(failure.message, expectedMessage);
        QCOMPARE(failure.statusCode, std::optional<int>(500));
    }

    void bodiesDecodeLeniently_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expectedMessage"); // empty: decodes to {"ok":1}
        // Text in front of the first brace is skipped, so a warning printed ahead of the JSON does
        // not spoil the reply.
        QTest::newRow("warning before JSON")
            << QByteArray("Warning: deprecated in x.php line 3\n{\"ok\":1}") << QString();
        QTest::newRow("empty") << QByteArray("") << QStringLiteral("Empty response from server");
        QTest::newRow("blank") << QByteArray(" \n\t ") << QStringLiteral("Empty response from server");
        // The body has no brace anywhere, so the error quotes its beginning. The quote ends after
        // 80 characters, here in the middle of the word "page".
        QTest::newRow("html without brace")
            << QByteArray(
                   "<html><head><title>502 Bad Gateway</title></head><body>nginx upstream failure page</body></html>")
            << QStringLiteral("Non-JSON response: <html><head><title>502 Bad Gateway</title></head><body>nginx "
                              "upstream failure pa");
        QTest::newRow("array of numbers") << QByteArray("[1,2,3]") << QStringLiteral("Non-JSON response: [1,2,3]");
    }
    void bodiesDecodeLeniently()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expectedMessage);
        FakeWebService service;
        service.on("/api/x.php", [body](const HttpRequest &) { return HttpReply::text(body, 200); });
        Client client(service.url());
        const auto outcome = runTask(client.api.get("/api/x.php"));
        // The request itself succeeds in every row. Decoding is a later step, done by asMap, and
        // that is where the error is thrown.
        QVERIFY(!outcome.failed());
        try {
            const QJsonObject object = ApiClient::asMap(*outcome.value);
            // Reached when decoding did not throw, so a row that expects an error has to fail
            // here.
            QVERIFY2(expectedMessage.isEmpty(), "expected a decoding failure");
            QCOMPARE(object.value("ok").toInt(), 1);
        } catch (const RequestError &error) {
            QCOMPARE(error.kind(), RequestError::Kind::BadResponse);
            QCOMPARE(ErrorHandler::fromException(std::make_exception_ptr(error)).message, expectedMessage);
        }
    }

    // Unlike [1,2,3] in the table above, this array contains braces. It therefore gets as far as
    // the JSON parser and fails there with a FormatError, not with the "Non-JSON" text.
    void arrayOfObjectsFailsInTheParser()
    {
        try {
            ApiClient::decodeJsonMap(QByteArray("[{\"a\":1},{\"b\":2}]"));
            QFAIL("expected a format error");
        } catch (const FormatError &error) {
            QVERIFY(!error.message().isEmpty());
            QVERIFY(!error.message().startsWith(QStringLiteral("Non-JSON")));
        }
        // Values that are already decoded take another way through the same function: a map is
        // accepted as it is, and a number is a format error.
        QVERIFY_THROWS_EXCEPTION(FormatError, ApiClient::decodeJsonMap(QVariant(42)));
        QCOMPARE(ApiClient::decodeJsonMap(QVariantMap{{"a", 1}}).value("a").toInt(), 1);
    }

    void refusedTokenIsClearedAndReported()
    {
        FakeWebService service;
        service.reply("/api/me.php", {{"success", false}, {"message", "Unauthorized"}}, 401);
        Client client(service.url());
        client.store->values.insert(kTokenKey, "stale");
        int calls = 0;
        client.api.setOnUnauthorized([&calls] { ++calls; });

        const auto outcome = runTask(client.api.get("/api/me.php"));
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value->statusCode, 401);
        QCOMPARE(calls, 1);
        // The token must be gone from both places, the store and the copy the client keeps, which
        // getToken on the next line asks for.
        QVERIFY(!client.store->values.contains(kTokenKey));
        QVERIFY(!runTask(client.api.getToken()).value->has_value());

        // A later 401 goes out without a token and changes nothing.
        QVERIFY(!runTask(client.api.get("/api/me.php")).failed());
        QCOMPARE(calls, 1);
        QVERIFY(service.last("/api/me.php").header("authorization").isEmpty());
    }

    void refusalWithoutTokenChangesNothing()
    {
        FakeWebService service;
        service.reply("/api/me.php", {{"success", false}}, 401);
        Client client(service.url());
        int calls = 0;
        client.api.setOnUnauthorized([&calls] { ++calls; });
        QVERIFY(!runTask(client.api.get("/api/me.php")).failed());
        QCOMPARE(calls, 0);
        // The log is checked and not the values, since the store is empty anyway: no removal may
        // even be tried.
        QVERIFY(!client.store->log.contains(QStringLiteral("remove ") + kTokenKey));
    }

    void lateRefusalOfAReplacedTokenKeepsTheNewOne()
    {
        FakeWebService service;
        // The delay holds the refusal back long enough for the test to save a new token in the
        // meantime.
        service.on("/api/me.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", false}}, 401);
            reply.delayMs = 200;
            return reply;
        });
        Client client(service.url());
        client.store->values.insert(kTokenKey, "old");
        int calls = 0;
        client.api.setOnUnauthorized([&calls] { ++calls; });

        // The user signs in again while a request with the old token waits.
        auto stale = client.api.get("/api/me.php");
        // The request must have arrived with the old token before the new one is saved. Without
        // this wait it might still pick up "new", and the test would check something else.
        QVERIFY(service.waitForRequests("/api/me.php"));
        QVERIFY(!runTask(client.api.saveToken("new")).failed());
        const auto outcome = runTask(std::move(stale));
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value->statusCode, 401);
        // The refusal concerns "old", which is no longer the current token, so it neither signs
        // the user out nor touches the store.
        QCOMPARE(calls, 0);
        QCOMPARE(client.store->values.value(kTokenKey), QStringLiteral("new"));
        QCOMPARE(runTask(client.api.getToken()).value->value_or(QString()), QStringLiteral("new"));

        // Two refusals of the token still stored: cleared and reported once.
        auto first = client.api.get("/api/me.php");
        // Started before the first is waited for, so both carry "new". The first refusal clears
        // it, and the second finds its token already gone and reports nothing.
        auto second = client.api.get("/api/me.php");
        QVERIFY(!runTask(std::move(first)).failed());
        QVERIFY(!runTask(std::move(second)).failed());
        QCOMPARE(calls, 1);
        QVERIFY(!client.store->values.contains(kTokenKey));
    }

    void tokensThatCouldBreakTheHeaderAreNeverStoredOrSent_data()
    {
        QTest::addColumn<QString>("token");
        // Written into the header as it is, this value would end the line and start a second
        // header, which is why the test also looks for "x-injected" at the service.
        QTest::newRow("line break") << QStringLiteral("tok\r\nX-Injected: 1");
        QTest::newRow("bare newline") << QStringLiteral("tok\nX-Injected: 1");
        QTest::newRow("blank") << QStringLiteral("tok en");
        QTest::newRow("tab") << QStringLiteral("tok\ten");
        QTest::newRow("non-ascii") << QStringLiteral("t\u00f6k");
        QTest::newRow("delete") << QStringLiteral("tok\x7f");
        QTest::newRow("empty") << QString();
    }

    void tokensThatCouldBreakTheHeaderAreNeverStoredOrSent()
    {
        QFETCH(QString, token);
        FakeWebService service;
        service.reply("/api/a.php", {{"success", true}});

        Client saving(service.url());
        const auto saved = runTask(saving.api.saveToken(token));
        // Saving fails openly, so the caller learns of it, and neither the store nor the client
        // keeps the value.
        QVERIFY(saved.failed());
        QVERIFY(!saving.store->values.contains(kTokenKey));
        QVERIFY(!runTask(saving.api.getToken()).value->has_value());

        // A value already in the store (an older build's) is never sent.
        Client stored(service.url());
        // Goes around saveToken and its check, so the check made on reading is the one under test.
        // The request is still sent, just without a token.
        stored.store->values.insert(kTokenKey, token);
        QVERIFY(!runTask(stored.api.get("/api/a.php")).failed());
        const HttpRequest request = service.last("/api/a.php");
        QVERIFY(request.header("authorization").isEmpty());
        QVERIFY(request.header("x-injected").isEmpty());
        QVERIFY(!runTask(stored.api.getToken()).value->has_value());

        // The rule is not limited to letters and digits: printable ASCII without blanks is
        // accepted, punctuation and angle brackets included.
        QVERIFY(ApiClient::isAcceptableToken(QStringLiteral("eyJ.abc-_~+/=<script>")));
    }

    void transportFailuresHaveUserTexts()
    {
        FakeWebService service;
        service.on("/api/slow.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}});
            reply.delayMs = 2000;
            return reply;
        });
        service.on("/api/drop.php", [](const HttpRequest &) { return HttpReply::dropped(); });

        // The first option is the connect time-out and the second the receive time-out, both in
        // milliseconds. The reply comes after 2000 ms and so misses the 200 ms allowed.
        Client slow(service.url(), ApiClient::Options{20'000, 200});
        const auto timedOut = runTask(slow.api.get("/api/slow.php"));
        QVERIFY(timedOut.failed());
        QCOMPARE(failureOf(timedOut).message, QStringLiteral("Connection timed out. Check your internet."));
        // No reply came in, so there is no status to report.
        QVERIFY(!failureOf(timedOut).statusCode.has_value());

        Client closed(closedPortUrl());
        const auto refused = runTask(closed.api.get("/api/me.php"));
        QCOMPARE(failureOf(refused).message, QStringLiteral("No internet connection."));

        Client dropping(service.url());
        const auto dropped = runTask(dropping.api.get("/api/drop.php"));
        QVERIFY(dropped.failed());
        QCOMPARE(failureOf(dropped).message, QStringLiteral("No internet connection."));
    }

    void failuresTellTheirKind_data()
    {
        QTest::addColumn<QString>("path"); // "closed": nothing listens
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status"); // -1: none
        // Takes the kind as its enum and stores it as an integer, so no metatype is needed for the
        // table's column.
        const auto row = [](const char *name, const char *path, FailureKind kind, const char *message, int status) {
            QTest::newRow(name) << QString::fromLatin1(path) << int(kind) << QString::fromUtf8(message) << status;
        };
        // A refusal read from the JSON reply sets the kind but carries no status. A body that
        // cannot be decoded, or a status of 500 and above, carries it: compare "404 refusal" with
        // -1 and "404 page" with 404.
        row("401 refusal", "/api/401.php", FailureKind::Unauthorized, "Session expired", -1);
        row("404 refusal", "/api/404.php", FailureKind::NotFound, "Could not load books", -1);
        row("404 page", "/api/404-page.php", FailureKind::NotFound, "Non-JSON response: <html>missing</html>", 404);
        row("422 refusal", "/api/422.php", FailureKind::Client, "Title is required", -1);
        // Success is decided by the reply's own flag, so a status of 200 can still be a refusal.
        row("200 refusal", "/api/refused.php", FailureKind::Client, "Sold out", -1);
        row("500 message", "/api/500.php", FailureKind::Server, "Database is down", 500);
        row("503 page", "/api/503-page.php", FailureKind::Server,
            "The server could not complete the request (status 503). Please try again later.", 503);
        row("unreadable body", "/api/garbled.php", FailureKind::Parse, "Non-JSON response: <html>oops</html>", 200);
        // The JSON is valid and reports success, but "books" is a number, so the failure comes
        // from the last step of readBookList.
        row("wrong shape", "/api/shape.php", FailureKind::Parse, "Unexpected response from server", -1);
        row("time-out", "/api/slow.php", FailureKind::Timeout, "Connection timed out. Check your internet.", -1);
        row("dropped", "/api/drop.php", FailureKind::Network, "No internet connection.", -1);
        row("refused connection", "closed", FailureKind::Network, "No internet connection.", -1);
    }
    void failuresTellTheirKind()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, status);
        FakeWebService service;
        service.reply("/api/401.php", {{"success", false}, {"message", "Session expired"}}, 401);
        service.reply("/api/404.php", {{"success", false}}, 404);
        service.on("/api/404-page.php",
                   [](const HttpRequest &) { return HttpReply::text("<html>missing</html>", 404); });
        service.reply("/api/422.php", {{"success", false}, {"message", "Title is required"}}, 422);
        service.reply("/api/refused.php", {{"success", false}, {"message", "Sold out"}});
        service.reply("/api/500.php", {{"success", false}, {"message", "Database is down"}}, 500);
        service.on("/api/503-page.php", [](const HttpRequest &) { return HttpReply::text("<html>busy</html>", 503); });
        service.on("/api/garbled.php", [](const HttpRequest &) { return HttpReply::text("<html>oops</html>"); });
        service.reply("/api/shape.php", {{"success", true}, {"books", 5}});
        service.on("/api/slow.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}});
            reply.delayMs = 2000;
            return reply;
        });
        service.on("/api/drop.php", [](const HttpRequest &) { return HttpReply::dropped(); });

        // The marker is no path. It picks an address where nothing listens, and the request then
        // gets an ordinary path.
        const bool closed = path == QStringLiteral("closed");
        Client client(closed ? closedPortUrl() : service.url(), ApiClient::Options{20'000, 200});
        const auto outcome = runTask(readBookList(client.api, closed ? QStringLiteral("/api/me.php") : path));
        QVERIFY(outcome.failed());
        const Failure failure = failureOf(outcome);
        QCOMPARE(int(failure.kind), kind);
        QCOMPARE(failure.message, message);
        QCOMPARE(failure.statusCode, status < 0 ? std::nullopt : std::optional<int>(status));
    }

    void thrownErrorsTellTheirKind()
    {
        // Copies the error by its static type, so each call must pass the concrete exception and
        // not a reference to a base class.
        const auto kindOf = [](const auto &error) {
            return ErrorHandler::fromException(std::make_exception_ptr(error)).kind;
        };
        // The code 404 given to an AppException decides the kind, but, as the last check shows, it
        // does not appear as the failure's status. Without a code the kind is Client.
        QCOMPARE(kindOf(AppException("Book not found", 404)), FailureKind::NotFound);
        QCOMPARE(kindOf(AppException("Could not read the file")), FailureKind::Client);
        QCOMPARE(kindOf(FormatError("JSON root is not an object")), FailureKind::Parse);
        QCOMPARE(kindOf(std::runtime_error("boom")), FailureKind::Client);
        // A cancelled request has no kind of its own and counts among the network failures.
        QCOMPARE(kindOf(RequestError(RequestError::Kind::Cancelled, "Operation canceled")), FailureKind::Network);
        QVERIFY(!ErrorHandler::fromException(std::make_exception_ptr(AppException("Gone", 404))).statusCode);
    }

    void failuresLeaveALogLine()
    {
        // Has to come before the call that logs. It also makes the test fail if this exact line
        // does not appear.
        QTest::ignoreMessage(QtInfoMsg, "failure (not found, status 404): Book not found");
        ErrorHandler::fromException(std::make_exception_ptr(RequestError(
            RequestError::Kind::BadResponse, "x", ApiResponse{404, QJsonObject{{"message", "Book not found"}}, {}})));
    }

    void garbageInsteadOfHttpIsABadResponse()
    {
        FakeWebService service;
        // The bytes are sent without any HTTP status line. What matters is that the call ends with
        // a failure that has some text, so the wording is not compared.
        service.on("/api/x.php",
                   [](const HttpRequest &) { return HttpReply::rawBytes("\x01\x02 not http at all\r\n\r\n"); });
        Client client(service.url());
        const auto outcome = runTask(client.api.get("/api/x.php"));
        QVERIFY(outcome.failed());
        QVERIFY(!failureOf(outcome).message.isEmpty());
    }

    void redirectsStayOnTheServiceOrigin()
    {
        // A second service on its own port is a different origin, although both run on the same
        // machine.
        FakeWebService elsewhere;
        elsewhere.reply("/steal", {{"success", true}});
        FakeWebService service;
        const QString target = elsewhere.baseUrl() + "/steal";
        service.on("/api/x.php", [target](const HttpRequest &) {
            HttpReply reply = HttpReply::text("", 302);
            reply.headers.append({"Location", target.toUtf8()});
            return reply;
        });
        Client client(service.url());
        client.store->values.insert(kTokenKey, "secret-token");
        const auto outcome = runTask(client.api.get("/api/x.php"));
        QVERIFY(outcome.failed());
        QCOMPARE(failureOf(outcome).message, QStringLiteral("The web service sent the request elsewhere."));
        // The request must not be made at all, since it would take the token along.
        QCOMPARE(elsewhere.requests().size(), 0);

        // On the same origin the redirect is followed, token included.
        service.on("/api/old.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::text("", 301);
            reply.headers.append({QByteArray("Location"), QByteArray("/api/new.php")});
            return reply;
        });
        service.reply("/api/new.php", {{"success", true}});
        const auto followed = runTask(client.api.get("/api/old.php"));
        QVERIFY(!followed.failed());
        QCOMPARE(followed.value->statusCode, 200);
        QCOMPARE(service.last("/api/new.php").header("authorization"), QByteArray("Bearer secret-token"));
    }

    // ---- raw GET (bytes)

    void rawGetKeepsTheBytesAndReportsProgress_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("with a length") << true;
        QTest::newRow("without a length") << false;
    }

    void rawGetKeepsTheBytesAndReportsProgress()
    {
        QFETCH(bool, withLength);
        // Bytes that would decode as JSON must stay bytes all the same.
        const QByteArray body = QByteArray("{\"success\":true}") + QByteArray(300'000, '\x01');
        FakeWebService service;
        service.on("/api/raw.php", [&](const HttpRequest &) {
            if (withLength)
                return HttpReply::text(body, 200, "application/pdf");
            HttpReply reply;
            // Writes the reply by hand to leave out the length header; the end of the connection
            // then marks the end of the body.
            reply.raw = "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n\r\n" + body;
            return reply;
        });
        Client client(service.url());
        client.store->values.insert(kTokenKey, "tok-raw");
        QList<QPair<qint64, qint64>> reports;
        RawGetOptions options;
        options.onProgress = [&reports](qint64 received, qint64 total) { reports.append({received, total}); };

        const auto outcome = runTask(client.api.getBytes("/api/raw.php", {{"id", 9}}, options));
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value->statusCode, 200);
        // The body keeps its type as plain bytes, although it begins with a complete JSON object
        // that a lenient decoder would accept.
        QCOMPARE(outcome.value->body.metaType().id(), QMetaType::QByteArray);
        QCOMPARE(outcome.value->body.toByteArray(), body);
        QVERIFY(!reports.isEmpty());
        QCOMPARE(reports.last().first, qint64(body.size()));
        // With a length every report carries it; without one the total is
        // below 1 until the last report, which may give the count as total.
        for (const auto &[received, total] : reports) {
            if (withLength)
                QCOMPARE(total, qint64(body.size()));
            else
                QVERIFY(total < 1 || (received == body.size() && total == received));
        }
        const HttpRequest request = service.last("/api/raw.php");
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-raw"));
        QCOMPARE(request.queryValue("id"), QStringLiteral("9"));
    }

    void rawGetKeepsEveryRuleOfTheClient()
    {
        FakeWebService elsewhere;
        elsewhere.on("/steal", [](const HttpRequest &) { return HttpReply::text("%PDF-stolen"); });
        FakeWebService service;
        const QString target = elsewhere.baseUrl() + "/steal";
        service.on("/api/away.php", [target](const HttpRequest &) {
            HttpReply reply = HttpReply::text("", 302);
            reply.headers.append({"Location", target.toUtf8()});
            return reply;
        });
        service.on("/api/refused.php", [](const HttpRequest &) { return HttpReply::text("Sign in", 401); });
        service.on("/api/broken.php", [](const HttpRequest &) { return HttpReply::text("oops", 502); });
        service.on("/api/gone.php", [](const HttpRequest &) { return HttpReply::text("", 404); });
        Client client(service.url());
        // The redirect check needs this token to be present and the 401 check removes it, so the
        // 401 request has to come last.
        client.store->values.insert(kTokenKey, "secret-token");
        int signedOut = 0;
        client.api.setOnUnauthorized([&signedOut] { ++signedOut; });

        // The token never leaves the service's origin.
        const auto away = runTask(client.api.getBytes("/api/away.php", {}));
        QVERIFY(away.failed());
        QCOMPARE(failureOf(away).message, QStringLiteral("The web service sent the request elsewhere."));
        QCOMPARE(elsewhere.requests().size(), 0);
        // 500 and above fail; below 500 is a reply.
        QVERIFY(runTask(client.api.getBytes("/api/broken.php", {})).failed());
        const auto gone = runTask(client.api.getBytes("/api/gone.php", {}));
        QVERIFY(!gone.failed());
        QCOMPARE(gone.value->statusCode, 404);
        // A refused token is cleared and reported.
        const auto refused = runTask(client.api.getBytes("/api/refused.php", {}));
        QVERIFY(!refused.failed());
        QCOMPARE(refused.value->body.toByteArray(), QByteArray("Sign in"));
        QCOMPARE(signedOut, 1);
        QVERIFY(!client.store->values.contains(kTokenKey));
    }

    void anUploadSlowerThanTheReceiveTimeOutSucceeds()
    {
        // The receiving side stalls for three receive time-outs in the middle
        // of the body; the body is larger than what the socket buffers of
        // both ends hold, so the client is still sending all that time.
        SlowReadingServer server(600);
        // The pause of 600 ms is three times the receive time-out of 200 ms. A time-out that ran
        // while the body is still being sent would end the request here.
        Client client(server.url(), ApiClient::Options{20'000, 200});
        const QByteArray body(24 * 1024 * 1024, 'x');
        QTemporaryDir dir;
        QFile proof(dir.filePath(QStringLiteral("proof.jpg")));
        QVERIFY(proof.open(QIODevice::WriteOnly));
        proof.write(body);
        proof.close();

        MultipartFiles files;
        files.fileField = QStringLiteral("proof");
        files.filePath = proof.fileName();
        // The progress of the body goes where a waiting form can show it.
        QList<QPair<qint64, qint64>> progress;
        // The receiver is the shared instance, which outlives this test, so the connection does
        // not end by itself. It is cut right after the call, because the lambda refers to a local
        // list.
        QObject::connect(&UploadProgress::instance(), &UploadProgress::progressed, &UploadProgress::instance(),
                         [&progress](qint64 sent, qint64 total) {
                             progress.append({sent, total});
                         });
        const auto outcome = runTask(client.api.postMultipart("/api/wallet/deposit.php", {{"amount", 50}}, files));
        QObject::disconnect(&UploadProgress::instance(), &UploadProgress::progressed, nullptr, nullptr);
        QVERIFY2(!outcome.failed(), qPrintable(failureOf(outcome).message));
        QCOMPARE(ApiClient::asMap(*outcome.value).value("message").toString(), QStringLiteral("Got"));
        // The form's boundaries and part headers add to the 24 MB of the file, here as in the
        // total that the progress reports give.
        QVERIFY(server.bodyBytesRead() > body.size());
        QVERIFY(progress.size() > 2);
        QVERIFY(progress.first().second > body.size());
        // At least one report must lie strictly between start and end. A first report at 0 and a
        // last one at the total would not prove that progress is told while sending.
        QVERIFY(std::any_of(progress.cbegin(), progress.cend(),
                            [](const auto &step) { return step.first > 0 && step.first < step.second; }));
        QCOMPARE(progress.last().first, progress.last().second);
    }

    void anUploadStillQueuedWhenHandedOverGetsItsAnswer()
    {
        // The service reads at a slow line's pace from the first byte to the
        // last. The system takes megabytes of the body into its buffers at
        // once, so Qt has handed all of it over while much is still to cross,
        // and the answer comes long after a receive time-out counted from
        // there.
        FakeWebService service;
        // At 2 MB a second the 8 MB file needs about four seconds, well over the one second the
        // client allows for the answer.
        service.setReadRate(2 * 1024 * 1024);
        service.reply("/api/wallet/deposit.php", {{"success", true}, {"message", "Proof received"}});
        // A second to answer once the body is in: the service parses the
        // whole form first, slowly on a busy machine; the body itself takes
        // about two seconds to cross after Qt has handed it over.
        Client client(service.url(), ApiClient::Options{20'000, 1'000});
        QTemporaryDir dir;
        QFile proof(dir.filePath(QStringLiteral("proof.jpg")));
        QVERIFY(proof.open(QIODevice::WriteOnly));
        proof.write(QByteArray(8 * 1024 * 1024, 'x'));
        proof.close();

        MultipartFiles files;
        files.fileField = QStringLiteral("proof");
        files.filePath = proof.fileName();
        // Four seconds at the service's pace, far more on a busy machine.
        const auto outcome =
            runTask(client.api.postMultipart("/api/wallet/deposit.php", {{"amount", 50}}, files), 120'000);
        QVERIFY2(!outcome.failed(), qPrintable(failureOf(outcome).message));
        // A task that is still running has not failed either, so the value is checked too, to tell
        // an answer from a wait that ran out.
        QVERIFY2(outcome.value, "no answer in time");
        QCOMPARE(ApiClient::asMap(*outcome.value).value("message").toString(), QStringLiteral("Proof received"));
        const QList<MultipartPart> parts = service.last("/api/wallet/deposit.php").parts();
        // The part must arrive with its full size, so that an answer given before the whole file
        // was in would not pass.
        QVERIFY(std::any_of(parts.cbegin(), parts.cend(), [&proof](const MultipartPart &part) {
            return part.name == QStringLiteral("proof") && part.content.size() == proof.size();
        }));
    }

    // The service takes the whole body at once and never answers: the
    // receive time-out counts from when the body has left, whatever its size,
    // not from a guess at how long a body of that size might take.
    void aSilentServiceAfterAnUploadTimesOut_data()
    {
        // The forms cover the ways a body can be supplied: a form with a file, JSON streamed from
        // a file, and JSON held in memory.
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("bodyBytes");
        QTest::newRow("multipart, 1 MB") << QStringLiteral("multipart") << 1024 * 1024;
        QTest::newRow("multipart, 8 MB") << QStringLiteral("multipart") << 8 * 1024 * 1024;
        QTest::newRow("JSON from a file, 1 MB") << QStringLiteral("file") << 1024 * 1024;
        QTest::newRow("small JSON") << QStringLiteral("json") << 64;
    }

    void aSilentServiceAfterAnUploadTimesOut()
    {
        QFETCH(QString, form);
        QFETCH(int, bodyBytes);
        const QString path = QStringLiteral("/api/wallet/deposit.php");
        FakeWebService service;
        service.on(path, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"success", true}});
            // Ten minutes is far beyond the 30 seconds the test waits, so no answer can arrive
            // during it.
            reply.delayMs = 600'000;
            return reply;
        });
        Client client(service.url(), ApiClient::Options{20'000, 300});
        QTemporaryDir dir;
        auto file = std::make_shared<QFile>(dir.filePath(QStringLiteral("body")));
        QVERIFY(file->open(QIODevice::ReadWrite));
        // For the "file" form the content is itself the request body and so has to be valid JSON.
        // For the form upload any bytes will do.
        file->write(form == QLatin1String("file") ? "{\"photo\":\"" + QByteArray(bodyBytes, 'x') + "\"}"
                                                  : QByteArray(bodyBytes, 'x'));
        // The form upload opens the file again by its name, so bytes still held in this object's
        // buffer have to be on disk first.
        file->flush();

        // The task is created in one of three branches but run in one place, and the optional
        // holds it in between.
        std::optional<QCoro::Task<ApiResponse>> request;
        if (form == QLatin1String("multipart")) {
            MultipartFiles files;
            files.fileField = QStringLiteral("proof");
            files.filePath = file->fileName();
            request.emplace(client.api.postMultipart(path, {{"amount", 50}}, files));
        } else if (form == QLatin1String("file")) {
            request.emplace(client.api.post(path, JsonBody::fromFile(file)));
        } else {
            request.emplace(client.api.post(path, QJsonObject{{"note", QString(bodyBytes, QLatin1Char('x'))}}));
        }
        // Waited for far longer than the time-out, to tell it from one that
        // still allows minutes for the body.
        const auto outcome = runTask(std::move(*request), 30'000);
        QVERIFY2(outcome.finished, "no time-out after 30 s");
        const auto error = outcome.errorAs<RequestError>();
        QVERIFY(error);
        QCOMPARE(error->kind(), RequestError::Kind::ReceiveTimeout);
        // A request that timed out must not be sent a second time, since the service may already
        // have acted on the first.
        QCOMPARE(service.requestCount(path), 1);
        // The body is larger than the payload in every form, through the part headers or the JSON
        // around it. This shows that it had arrived whole before the time-out.
        QVERIFY(service.last(path).body.size() > bodyBytes);
    }

    void aReplyOverTheLimitFailsWithoutBeingReadToItsEnd()
    {
        // Sent without a length: the client finds out only by reading.
        EndlessReplyServer endless(256LL * 1024 * 1024);
        ApiClient::Options options;
        // The limit of 1 MB is small next to the 256 MB the server is ready to send, so a client
        // that read on to the end would stand out in the count.
        options.maxReplyBytes = 1024 * 1024;
        Client client(endless.url(), options);
        const auto outcome = runTask(client.api.get("/api/books.php"));
        QVERIFY(outcome.failed());
        QCOMPARE(failureOf(outcome).message, QString::fromLatin1(ApiClient::kReplyTooLargeText));
        QTRY_VERIFY(endless.clientLeft());
        // Qt's own reading waits for the client (a bounded buffer), so little
        // more than the limit and the sockets' buffers went out, however busy
        // the window was.
        QVERIFY2(endless.written() < 64LL * 1024 * 1024, qPrintable(QString::number(endless.written())));

        // An announced length over the limit is refused before the body.
        FakeWebService service;
        service.on("/api/big.php", [](const HttpRequest &) {
            // Blanks followed by "{}" would decode without trouble, so the announced size of just
            // over 2 MB is the only reason to refuse this reply.
            return HttpReply::text(QByteArray(2 * 1024 * 1024, ' ') + "{}", 200, "application/json");
        });
        Client announced(service.url(), options);
        const auto refused = runTask(announced.api.get("/api/big.php"));
        QCOMPARE(failureOf(refused).message, QString::fromLatin1(ApiClient::kReplyTooLargeText));
        QCOMPARE(failureOf(refused).kind, FailureKind::Server);

        // Just under the limit, the large body is read and decoded whole.
        QJsonArray books;
        // An entry takes about 35 bytes at most, so 20,000 of them come to roughly 0.7 MB, below
        // the 1 MB limit yet large enough to arrive in many pieces.
        for (int id = 1; books.size() < 20'000; ++id)
            books.append(QJsonObject{{"id", id}, {"title", QStringLiteral("Title %1").arg(id)}});
        service.reply("/api/books.php", {{"success", true}, {"books", books}});
        Client large(service.url(), options);
        const auto read = runTask(readBookList(large.api, "/api/books.php"));
        QVERIFY(!read.failed());
        QCOMPARE(read.value->size(), 20'000);
        QCOMPARE(read.value->last().toObject().value("title").toString(), QStringLiteral("Title 20000"));
    }

    // Requests whose connections fail (a closed port) while their connect
    // time-out expires or the user cancels: each fails once, with one reason,
    // and no reply is failed a second time (the test support fails the test
    // on Qt's warning).
    void requestsStoppedAsTheirConnectionsFailEndOnce_data()
    {
        QTest::addColumn<int>("stopAfterMs");
        QTest::addColumn<bool>("cancel");
        // The short waits aim at different moments around the failing connection. Which side wins
        // is not fixed, so the checks below accept either result.
        for (const int ms : {0, 1, 3, 10}) {
            QTest::addRow("time-out after %d ms", ms) << ms << false;
            QTest::addRow("cancelled after %d ms", ms) << ms << true;
        }
    }

    void requestsStoppedAsTheirConnectionsFailEndOnce()
    {
        QFETCH(int, stopAfterMs);
        QFETCH(bool, cancel);
        // In a cancel row the connect time-out is 20 seconds, so it cannot get in the way. In a
        // time-out row the smallest value passed is 1 ms, which makes the row for 0 run with 1 as
        // well.
        Client client(closedPortUrl(), ApiClient::Options{cancel ? 20'000 : std::max(stopAfterMs, 1), 30'000});
        std::vector<std::shared_ptr<RequestCancellation>> cancellations;
        std::vector<std::shared_ptr<Outcome<ApiResponse>>> outcomes;
        for (int i = 0; i < 30; ++i) {
            RawGetOptions options;
            // Each request gets a cancellation of its own; the list keeps it so that the loop
            // below can cancel them one by one.
            options.cancellation = cancellations.emplace_back(std::make_shared<RequestCancellation>());
            // Starts without waiting, so all 30 requests are under way together when the stop
            // comes.
            outcomes.push_back(startTask(client.api.getBytes(QStringLiteral("/api/file.php"), {}, options)));
        }
        if (cancel) {
            QTest::qWait(stopAfterMs);
            for (const auto &cancellation : cancellations)
                cancellation->cancel();
        }
        for (const auto &outcome : outcomes) {
            QTRY_VERIFY(outcome->finished);
            const auto error = outcome->errorAs<RequestError>();
            QVERIFY(error);
            // Two reasons are right, depending on which came first: the refused connection, or the
            // stop this row uses. A time-out in a cancel row, or the reverse, would be wrong.
            QVERIFY2(error->kind() == RequestError::Kind::ConnectionError ||
                         error->kind() ==
                             (cancel ? RequestError::Kind::Cancelled : RequestError::Kind::ConnectionTimeout),
                     qPrintable(error->message()));
        }
        // Gives late events time to run inside this test, so that a second failure of the same
        // reply would show up here and not in a later one.
        QTest::qWait(50);
    }

    // The client goes (and its manager deletes the reply) after the reply
    // has ended but before the request waiting for it has run again: the
    // request must not run again among what is gone.
    void aClientGoneAsItsReplyEndsLeavesTheRequestBe_data()
    {
        QTest::addColumn<bool>("post");
        QTest::newRow("GET") << false;
        QTest::newRow("POST") << true;
    }

    void aClientGoneAsItsReplyEndsLeavesTheRequestBe()
    {
        QFETCH(bool, post);
        FakeWebService service;
        service.reply("/api/books.php", {{"success", true}, {"books", QJsonArray()}});
        auto client = std::make_unique<Client>(service.url());
        // Declared after the client, so the filter is removed first and its lambda cannot run once
        // the pointer it refers to is gone.
        WhenAReplyHasEnded goneThen([&client] { client.reset(); });
        const auto outcome = post ? startTask(client->api.post("/api/books.php", QJsonObject{{"id", 1}}))
                                  : startTask(client->api.get("/api/books.php"));
        QTRY_VERIFY(!client);
        // Delivers what the end of the reply has queued, which is where the waiting request would
        // be woken. Deferred deletions are then asked for by type, since a plain call can leave
        // them waiting.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The coroutine is neither resumed nor failed: its outcome stays open, because code
        // running after the wait would use a client that no longer exists.
        QVERIFY(!outcome->finished);
        QCOMPARE(service.requestCount("/api/books.php"), 1);
    }

    void theTokenFreeClientStopsAHugeReply()
    {
        // 300 MB without an announced length: the client finds out only by
        // reading, and must stop where the service client stops.
        EndlessReplyServer endless(300LL * 1024 * 1024);
        // Built without options, so the limit under test is the one this client has by default.
        PublicJsonClient client(endless.url());
        const auto outcome = runTask(client.get(QStringLiteral("/api/content-connections.php")), 60'000);
        QVERIFY(outcome.finished);
        QVERIFY(outcome.failed());
        QCOMPARE(failureOf(outcome).message, QString::fromLatin1(ApiClient::kReplyTooLargeText));
        QTRY_VERIFY(endless.clientLeft());
        QVERIFY2(endless.written() < 64LL * 1024 * 1024, qPrintable(QString::number(endless.written())));
    }

    // Replies of every size, read by the token-free client as the service
    // client reads them.
    void theTokenFreeClientReadsLikeTheServiceClient_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("items");

        QByteArray list = "{\"success\":true,\"items\":[";
        // Both places marked %1 are filled by the single argument, so an entry's label carries its
        // own id and the last one can be recognised.
        for (int id = 1; id <= 20'000; ++id)
            list += QStringLiteral("{\"id\":%1,\"label\":\"Item %1\"},").arg(id).toUtf8();
        // Takes off the comma after the last entry, which JSON does not allow.
        list.chop(1);
        list += "]}";
        // Guards the test data itself: the list has to be large, but must stay under the 1 MB
        // limit set in the test, or the first row would fail for its size.
        QVERIFY(list.size() > 512 * 1024 && list.size() < 1024 * 1024);

        QTest::newRow("large list under the limit") << list << QString() << 20'000;
        QTest::newRow("announced length over the limit")
            << QByteArray(2 * 1024 * 1024, ' ') + "{}" << QString::fromLatin1(ApiClient::kReplyTooLargeText) << 0;
        // About 600 KB, so the limit is not what stops it. Without a brace in it, the body is
        // refused as non-JSON.
        QTest::newRow("large body that is no object")
            << "[" + QByteArray("1,").repeated(300'000) + "1]" << QStringLiteral("Non-JSON response: [1,1,1,1") << 0;
        // Cuts off the closing "]}", so the parser gets through the whole list before it finds the
        // end missing.
        QTest::newRow("large body that does not parse")
            << list.left(list.size() - 2) << QStringLiteral("unterminated array") << 0;
    }

    void theTokenFreeClientReadsLikeTheServiceClient()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(int, items);
        FakeWebService service;
        service.on("/api/content-connections.php",
                   [body](const HttpRequest &) { return HttpReply::text(body, 200, "application/json"); });
        PublicJsonClient::Options options;
        options.maxReplyBytes = 1024 * 1024;
        PublicJsonClient client(service.url(), options);
        const auto outcome = runTask(client.get(QStringLiteral("/api/content-connections.php")));
        QVERIFY(outcome.finished);
        if (error.isEmpty()) {
            QVERIFY2(!outcome.failed(), qPrintable(failureOf(outcome).message));
            const QJsonArray list = outcome.value->value("items").toArray();
            QCOMPARE(list.size(), items);
            QCOMPARE(list.last().toObject().value("label").toString(), QStringLiteral("Item %1").arg(items));
        } else {
            QVERIFY(outcome.failed());
            // Only the beginning is compared, because the table gives just the start of the longer
            // texts, such as the quoted array.
            QVERIFY2(failureOf(outcome).message.startsWith(error), qPrintable(failureOf(outcome).message));
        }
    }

    void rawGetStreamsASuccessfulBodyIntoItsSink()
    {
        FakeWebService service;
        // At 3 MB the file is three times the reply limit set below, so it can arrive only if the
        // limit does not apply to a sink.
        const QByteArray pdf = "%PDF-1.7\n" + QByteArray(3 * 1024 * 1024, 'p');
        service.on("/api/file.php", [pdf](const HttpRequest &request) {
            if (request.queryValue("id") == QLatin1String("2"))
                return HttpReply::text("You do not have access", 403);
            return HttpReply::text(pdf, 200, "application/pdf");
        });
        ApiClient::Options options;
        options.maxReplyBytes = 1024 * 1024; // the sink is not bound by it
        Client client(service.url(), options);

        QByteArray streamed;
        int chunks = 0;
        RawGetOptions raw;
        // Returning true asks for the next chunk, and false ends the download, as the last part of
        // this test shows.
        raw.sink = [&](const QByteArray &chunk) {
            streamed += chunk;
            ++chunks;
            return true;
        };
        const auto outcome = runTask(client.api.getBytes("/api/file.php", {{"id", 1}}, raw));
        QVERIFY(!outcome.failed());
        QCOMPARE(outcome.value->statusCode, 200);
        // Bytes given to the sink are not kept a second time in the reply.
        QVERIFY(outcome.value->body.toByteArray().isEmpty());
        QCOMPARE(streamed, pdf);
        // More than one chunk shows that the file is passed on as it arrives and not collected
        // first.
        QVERIFY(chunks > 1);

        // A refusal keeps its reason and never reaches the sink.
        streamed.clear();
        const auto refused = runTask(client.api.getBytes("/api/file.php", {{"id", 2}}, raw));
        QCOMPARE(refused.value->statusCode, 403);
        QCOMPARE(refused.value->body.toByteArray(), QByteArray("You do not have access"));
        QVERIFY(streamed.isEmpty());

        // A sink that cannot take more stops the download.
        raw.sink = [](const QByteArray &) { return false; };
        const auto stopped = runTask(client.api.getBytes("/api/file.php", {{"id", 1}}, raw));
        QVERIFY(stopped.failed());
        // Stopping through the sink is reported like a cancellation by the user and not as a
        // network fault.
        QCOMPARE(stopped.errorAs<RequestError>()->kind(), RequestError::Kind::Cancelled);
    }

    void rawGetHasAReceiveTimeOutOfItsOwn()
    {
        FakeWebService service;
        service.on("/api/slow.php", [](const HttpRequest &) {
            HttpReply reply = HttpReply::text("%PDF-1.4");
            reply.delayMs = 1500;
            return reply;
        });
        // The client's own receive time-out is long; the request's is short.
        Client client(service.url(), ApiClient::Options{20'000, 60'000});
        RawGetOptions options;
        options.receiveTimeoutMs = 100;
        const auto outcome = runTask(client.api.getBytes("/api/slow.php", {}, options));
        QVERIFY(outcome.failed());
        QCOMPARE(failureOf(outcome).kind, FailureKind::Timeout);
    }

    void multipartKeepsOrderAndNames()
    {
        QTemporaryDir dir;
        // The file is closed when the helper returns, so its content is on disk before the client
        // opens the path.
        const auto writeFile = [&dir](const QString &name, const QByteArray &content) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(content);
            return file.fileName();
        };
        // Back-slashes separate segments too: only "cover.jpg" is the name.
        const QString cover = writeFile("C:\\Users\\selam\\cover.jpg", "JPEGDATA");
        const QString extra = writeFile("proof.png", "PNGDATA");
        const QString first = writeFile("one.jpg", "1");
        const QString second = writeFile("two.jpg", "2");

        FakeWebService service;
        service.reply("/api/books.php", {{"success", true}});
        Client client(service.url());
        client.store->values.insert(kTokenKey, "tok");

        MultipartFiles files;
        files.fileField = "image";
        files.filePath = cover;
        files.extraFiles = {{"payment_screenshot", extra}};
        // The empty path in the middle stands for a slot without a picture. It is skipped, so two
        // parts named "images[]" arrive and not three.
        files.multiFilePaths = {first, QString(), second};
        const auto outcome = runTask(client.api.postMultipart(
            "/api/books.php",
            {{"title", "Fikir Eske Mekabir"}, {"price", 150.0}, {"isbn", QVariant()}, {"negotiable", true}}, files,
            {{"action", "create"}}));
        QVERIFY(!outcome.failed());

        const HttpRequest request = service.last("/api/books.php");
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok"));
        QVERIFY(request.header("content-type").startsWith("multipart/form-data"));
        QCOMPARE(request.queryValue("action"), QStringLiteral("create"));
        const QList<MultipartPart> parts = request.parts();
        QStringList names;
        for (const MultipartPart &part : parts)
            names.append(part.name);
        // The order on the wire is fixed: the fields as given, then the main file, the extra files
        // and the list. The field "isbn" has no value and is left out, so the later checks count
        // "price" as part 1 and the main file as part 3.
        QCOMPARE(names,
                 (QStringList{"title", "price", "negotiable", "image", "payment_screenshot", "images[]", "images[]"}));
        QCOMPARE(parts.at(1).content, QByteArray("150.0"));
        QCOMPARE(parts.at(2).content, QByteArray("true"));
        QCOMPARE(parts.at(3).filename, QStringLiteral("cover.jpg"));
        QCOMPARE(parts.at(3).content, QByteArray("JPEGDATA"));
        QCOMPARE(parts.at(4).filename, QStringLiteral("proof.png"));
        QCOMPARE(parts.at(5).content, QByteArray("1"));
        QCOMPARE(parts.at(6).filename, QStringLiteral("two.jpg"));

        MultipartFiles named;
        named.fileField = "cover_image";
        named.filePath = cover;
        // A name given here takes the place of the one derived from the path.
        named.filename = "renamed.jpg";
        QVERIFY(!runTask(client.api.postMultipart("/api/books.php", {}, named)).failed());
        QCOMPARE(service.last("/api/books.php").parts().value(0).filename, QStringLiteral("renamed.jpg"));

        MultipartFiles missing;
        missing.fileField = "image";
        missing.filePath = dir.filePath("gone.jpg");
        // The path leads to no file, so the call fails on this side. The message names just the
        // file and not the folder it was looked for in.
        const auto unreadable = runTask(client.api.postMultipart("/api/books.php", {}, missing));
        QCOMPARE(failureOf(unreadable).message, QStringLiteral("Could not read the file \"gone.jpg\"."));
    }

    void tokenStoreIsReadOnceAndShared()
    {
        FakeWebService service;
        service.reply("/api/a.php", {{"success", true}});
        Client client(service.url());
        client.store->values.insert(kTokenKey, "shared");
        // Keeps the first read open long enough for the second request to arrive while it runs.
        client.store->readDelayMs = 100;

        // Two requests start while the first read is still under way.
        auto first = client.api.get("/api/a.php");
        auto second = client.api.get("/api/a.php");
        QVERIFY(!runTask(std::move(first)).failed());
        QVERIFY(!runTask(std::move(second)).failed());
        // The second request has to wait for the read already under way and share its result,
        // instead of starting another or leaving without a token.
        QCOMPARE(client.store->readCount, 1);
        for (const HttpRequest &request : service.requestsTo("/api/a.php"))
            QCOMPARE(request.header("authorization"), QByteArray("Bearer shared"));
    }

    void tokenStoreFailuresStayInside()
    {
        FakeWebService service;
        Client failingRead(service.url());
        failingRead.store->values.insert(kTokenKey, "unreadable");
        failingRead.store->failReads = true;
        // A store that cannot be read counts as having no token, so the user is signed out and
        // sees no error. The entry is removed as well, as the log shows.
        QVERIFY(!runTask(failingRead.api.getToken()).value->has_value());
        QVERIFY(failingRead.store->log.contains(QStringLiteral("remove ") + kTokenKey));

        Client failingWrite(service.url());
        // The log shows two writes for a single save, so a write that fails is tried once more.
        // The caller sees success either way, and the token is available from the client's own
        // copy.
        failingWrite.store->failWrites = 2;
        QVERIFY(!runTask(failingWrite.api.saveToken("fresh")).failed());
        QCOMPARE(runTask(failingWrite.api.getToken()).value->value_or(QString()), QStringLiteral("fresh"));
        QCOMPARE(failingWrite.store->log.filter("write").size(), 2);

        Client cleared(service.url());
        cleared.store->failRemoves = true;
        QVERIFY(!runTask(cleared.api.clearToken()).failed());
        QVERIFY(!runTask(cleared.api.getToken()).value->has_value());
        // After clearing, the client knows that there is no token and does not ask the store. That
        // matters because the removal failed, and a read could bring the old value back.
        QCOMPARE(cleared.store->readCount, 0);
    }

    void onlyHttpsOrLoopbackBaseUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        // Plain http is accepted for the local machine only, by address or by name. Other hosts
        // need https, because the token travels with each request.
        QTest::newRow("https") << "https://kirubooks.com" << true;
        QTest::newRow("loopback http") << "http://127.0.0.1:8765" << true;
        QTest::newRow("localhost http") << "http://localhost:8765" << true;
        QTest::newRow("remote http") << "http://kirubooks.com" << false;
        QTest::newRow("ftp") << "ftp://kirubooks.com" << false;
    }
    void onlyHttpsOrLoopbackBaseUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QCOMPARE(ApiClient::isAcceptableBaseUrl(QUrl(url)), accepted);
    }

    void errorTextsAreCleaned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Not signed in"
                               << "Not signed in";
        // When nothing is left after the prefix is taken off, the general text is used, so a user
        // does not see an empty message.
        QTest::newRow("blank after prefix") << "Exception:    "
                                            << "Something went wrong";
        // Just the first prefix is removed; what follows it is treated as the message, even if it
        // looks like another prefix.
        QTest::newRow("one prefix only") << "Exception: Error: boom"
                                         << "Error: boom";
        QTest::newRow("underscore prefix") << "_Exception: bad"
                                           << "bad";
        QTest::newRow("empty") << "  "
                               << "Something went wrong";
    }
    void errorTextsAreCleaned()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ErrorHandler::clean(text), expected);
    }

    void thrownMessagesReachTheUserWithoutPrefix()
    {
        const Failure failure = ErrorHandler::fromException(std::make_exception_ptr(AppException("Not signed in")));
        QCOMPARE(failure.message, QStringLiteral("Not signed in"));
        QVERIFY(!failure.statusCode.has_value());
        // The prefix belongs to what(), as in a log, while the failure made from the same
        // exception shows the bare message.
        QCOMPARE(QString::fromUtf8(AppException("x").what()), QStringLiteral("Exception: x"));

        // An error without a text still needs something to show, so it gets a general one.
        const RequestError noMessage(RequestError::Kind::Unknown, QString());
        QCOMPARE(ErrorHandler::fromException(std::make_exception_ptr(noMessage)).message,
                 QStringLiteral("Network error"));
    }
};

// The test class is declared in this source file, so the code generated for its slots is included
// right below and has to come after the class.
KIRU_TEST_GUILESS_MAIN(TestCoreNetwork)
#include "tst_core_network.moc"
