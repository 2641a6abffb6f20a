#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>
#include <atomic>
#include <deque>
#include <thread>

#include "core/network/app_exception.h"
#include "features/auth/data/services/desktop_sign_in_service.h"
#include "support/fake_web_service.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;
using namespace std::chrono_literals;

namespace {

struct Fetched {
    // Stays 0 when no HTTP answer arrived, because the missing attribute converts to 0.
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QHash<QByteArray, QByteArray> headers;
};

// What a browser gets for one request.
Fetched fetch(const QByteArray &method, const QUrl &url)
{
    // Declared before `reply` and so destroyed after it. The manager is the parent of the reply
    // and would otherwise delete it first, leaving the unique_ptr to delete it again.
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    std::unique_ptr<QNetworkReply> reply(method == "POST" ? network.post(request, QByteArray("x"))
                                                          : network.get(request));
    // The server under test lives in this same thread, so it can answer only while an event loop
    // runs. The timer ends the wait after five seconds if no answer comes.
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // A reply that has already finished does not signal again, and the loop would then run until
    // the timer.
    if (!reply->isFinished())
        loop.exec();
    Fetched fetched;
    fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    fetched.body = reply->readAll();
    fetched.error = reply->error();
    // Header names are not case-sensitive in HTTP, so they are stored in lower case and the tests
    // look them up that way.
    for (const auto &[name, value] : reply->rawHeaderPairs())
        fetched.headers.insert(name.toLower(), value);
    return fetched;
}

// The request head a browser sends for an address.
QByteArray requestHeadFor(const QUrl &url)
{
    // Keeps the percent-encoding, since a decoded blank or line break would split the request
    // line. The empty line at the end completes the head.
    return "GET " + url.path(QUrl::FullyEncoded).toLatin1() + '?' + url.query(QUrl::FullyEncoded).toLatin1() +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// Opens connections to `port` as fast as it can, each sending `sends`, and
// keeps the newest 30 open.
void connectAsFastAsPossible(quint16 port, const QByteArray &sends, const std::atomic<bool> &stop,
                             std::atomic<int> &opened)
{
    // Oldest first, so that dropping the front closes the connection that has been open longest.
    std::deque<std::unique_ptr<QTcpSocket>> open;
    for (int i = 0; i < 20'000 && !stop; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        // A failed connection is not counted in `opened`; the next turn of the loop tries again.
        if (!socket->waitForConnected(1000))
            continue;
        if (!sends.isEmpty()) {
            socket->write(sends);
            socket->flush();
        }
        ++opened;
        open.push_back(std::move(socket));
        // The 31st socket pushes out the first, and destroying it closes its connection.
        if (open.size() > 30)
            open.pop_front();
    }
}

// Holds `count` connections to `port` and sends one byte of a request line on
// each every 20 ms, never a whole head; a connection that was dropped is made
// again.
void trickleInto(quint16 port, int count, const std::atomic<bool> &stop, std::atomic<int> &opened)
{
    // Has no line end, so however much of it is sent, the head stays incomplete.
    const QByteArray line = "GET /auth-callback?state=0123456789abcdef0123456789abcdef";
    std::vector<std::unique_ptr<QTcpSocket>> sockets(static_cast<size_t>(count));
    // The position in `line` for each connection, as each one is at a different point after a
    // drop.
    std::vector<qsizetype> sent(static_cast<size_t>(count), 0);
    while (!stop) {
        for (size_t i = 0; i < sockets.size() && !stop; ++i) {
            std::unique_ptr<QTcpSocket> &socket = sockets[i];
            // True for every slot on the first pass, when the pointers are still null, and later
            // for connections that the server has closed.
            if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
                socket = std::make_unique<QTcpSocket>();
                socket->connectToHost(QHostAddress::LocalHost, port);
                if (!socket->waitForConnected(1000))
                    continue;
                ++opened;
                // A new connection begins again with the "G" of the request line.
                sent[i] = 0;
            }
            // The remainder starts the text over once its last byte has been sent, so a connection
            // that is left alone goes on sending.
            socket->write(line.mid(sent[i]++ % line.size(), 1));
            socket->flush();
            // This thread has no event loop, so the socket learns of a closed connection only in
            // calls like this one. The 0 keeps it from waiting.
            socket->waitForReadyRead(0); // notices a drop
        }
        std::this_thread::sleep_for(20ms);
    }
}

// Shows that the service has stopped listening: true if no connection is made within one second.
bool portRefuses(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return !socket.waitForConnected(1000);
}

// The website's desktop sign-in page as far as the app sees it: without a
// valid callback it answers 400 with its telltale text.
void serveSignInPage(FakeWebService &website, int status = 400,
                     QByteArray body = "<p>Invalid desktop sign-in callback.</p>", int delayMs = 0)
{
    // Captures by value, because the handler is called long after this function has returned.
    website.on("/auth/desktop-login", [=](const HttpRequest &) {
        HttpReply reply = HttpReply::text(body, status, "text/html");
        reply.delayMs = delayMs;
        return reply;
    });
}

struct Attempt {
    explicit Attempt(const QUrl &website, DesktopSignInService::Options options = {})
        : launcher(std::make_shared<RecordingUrlLauncher>()),
          service(std::make_shared<DesktopSignInService>(website, launcher, options))
    {
    }

    void start(const QString &provider = QStringLiteral("google"))
    {
        // Replaces the outcome of an earlier attempt, so one Attempt can be started again after a
        // cancel.
        outcome = startTask(service->authenticate(provider));
    }
    QUrl callback() const
    {
        // Reads the newest opened address, so the launcher must have been called at least once.
        // The callback is an address inside a query and has to be decoded fully to become a URL
        // again.
        return QUrl(QUrlQuery(launcher->opened.last()).queryItemValue("callback", QUrl::FullyDecoded));
    }
    QString state() const { return QUrlQuery(callback()).queryItemValue("state"); }
    // Keeps the scheme, host and port of the real callback, so a test can vary the path or the
    // query alone and still reach the service.
    QUrl callbackWith(const QString &path, const QString &query) const
    {
        QUrl url = callback();
        url.setPath(path);
        url.setQuery(query);
        return url;
    }
    QString failure() const
    {
        // Gives the marker when the attempt ended without an AppException, so a wrong success is
        // visible in the comparison.
        const auto error = outcome->errorAs<AppException>();
        return error ? error->message() : QStringLiteral("<no failure>");
    }

    std::shared_ptr<RecordingUrlLauncher> launcher;
    std::shared_ptr<DesktopSignInService> service;
    // Null until start() is called.
    std::shared_ptr<Outcome<std::optional<QString>>> outcome;
};

// An attempt waiting for the browser, on a website whose sign-in page is up.
struct WaitingAttempt {
    WaitingAttempt()
    {
        // Has to be in place before start(), because the service asks this page first and opens no
        // browser without the expected answer.
        serveSignInPage(website);
        attempt = std::make_unique<Attempt>(website.url());
        attempt->start();
    }
    bool browserOpened() const { return attempt->launcher->opened.size() == 1; }
    QUrl callbackWithToken(const QString &token) const
    {
        return attempt->callbackWith("/auth-callback", "state=" + attempt->state() + "&access_token=" + token);
    }
    bool finished() const { return attempt->outcome->finished; }
    // The outer value exists only once the attempt has finished, so callers check finished()
    // first. The inner optional is empty for a cancelled attempt.
    std::optional<QString> token() const { return *attempt->outcome->value; }

    // Declared before `attempt`, so it is destroyed after it and the website outlives the service
    // that uses it.
    FakeWebService website;
    std::unique_ptr<Attempt> attempt;
};

} // namespace

class TestDesktopSignIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void browserHandsTheTokenBackOnce()
    {
        FakeWebService website;
        serveSignInPage(website);
        Attempt attempt(website.url());
        attempt.start("telegram");
        // callback() and state() read the last opened address, so nothing below may run before the
        // launcher has one.
        QTRY_COMPARE(attempt.launcher->opened.size(), 1);

        const QUrl opened = attempt.launcher->opened.first();
        QCOMPARE(opened.path(), QStringLiteral("/auth/desktop-login"));
        const auto items = QUrlQuery(opened).queryItems(QUrl::FullyDecoded);
        // Exactly the callback and the provider are handed to the website, and nothing else.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].first, QStringLiteral("callback"));
        QCOMPARE(items[1], qMakePair(QStringLiteral("provider"), QStringLiteral("telegram")));
        const QUrl callback = attempt.callback();
        QCOMPARE(callback.scheme(), QStringLiteral("http"));
        QCOMPARE(callback.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(callback.path(), QStringLiteral("/auth-callback"));
        const QString state = attempt.state();
        // 64 hexadecimal digits are 256 bits, too many to guess a state within one attempt.
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(state).hasMatch());

        // Changes the first digit to 1 if it is 0 and to 0 otherwise. The result is sure to differ
        // while keeping a valid length and form, so the refusal can come only from comparing the
        // value.
        const QString otherState = QString(state).replace(0, 1, state[0] == '0' ? "1" : "0");
        QCOMPARE(fetch("GET", attempt.callbackWith("/auth-callback", "state=" + otherState + "&access_token=t")).status,
                 403);
        // The right state does not help a request with another method, nor one with another path
        // as below.
        QCOMPARE(fetch("POST", attempt.callbackWith("/auth-callback", "state=" + state + "&access_token=t")).status,
                 403);
        QCOMPARE(fetch("GET", attempt.callbackWith("/favicon.ico", "state=" + state + "&access_token=t")).status, 403);
        // Here state and path are right and just the token is missing, so the answer is 400 and
        // not 403.
        const Fetched noToken = fetch("GET", attempt.callbackWith("/auth-callback", "state=" + state));
        QCOMPARE(noToken.status, 400);
        QVERIFY(noToken.body.isEmpty());
        // The attempt must not end: a short moment for a wrong ending.
        QTest::qWait(20);
        QVERIFY(!attempt.outcome->finished); // still waiting for a complete callback

        const Fetched received =
            fetch("GET", attempt.callbackWith("/auth-callback", "state=" + state + "&access_token=tok%2B1"));
        QCOMPARE(received.status, 200);
        // The address of this page contains the token. These two headers keep the page out of
        // caches and its address out of the referrer of later requests.
        QCOMPARE(received.headers.value("cache-control"), QByteArray("no-store"));
        QCOMPARE(received.headers.value("referrer-policy"), QByteArray("no-referrer"));
        QCOMPARE(received.headers.value("content-type"), QByteArray("text/html; charset=utf-8"));
        QCOMPARE(received.body, QByteArray("<!doctype html><title>KiruBooks</title><p>Sign-in received. You can "
                                           "return to KiruBooks and close this tab.</p>"));
        QTRY_VERIFY(attempt.outcome->finished);
        // %2B was decoded to a plus sign, and the plus was not turned into a blank in a second
        // decoding.
        QCOMPARE(*attempt.outcome->value, std::optional<QString>("tok+1"));
        // One token ends the attempt and closes the port, so a second callback finds nobody
        // listening.
        QVERIFY(portRefuses(callback.port()));
    }

    void tokensThatCouldBreakAHeaderAreRefusedLikeAMissingOne()
    {
        WaitingAttempt waiting;
        QTRY_VERIFY(waiting.browserOpened());
        // Decoded, these contain CR and LF, a lone LF, a blank, a tab, a letter outside ASCII and
        // the DEL character. A line break in a token would begin a new header line when the token
        // is sent in one.
        for (const char *token : {"tok%0D%0AX-Injected:%201", "tok%0Aen", "tok%20en", "tok%09en", "t%C3%B6k", "tok%7F"})
            QCOMPARE(fetch("GET", waiting.callbackWithToken(QLatin1String(token))).status, 400);
        // None of the refusals ends the attempt, so the browser can still bring a proper token.
        QVERIFY(!waiting.finished());

        // Dots, dashes, underscores and tildes are allowed; tokens commonly contain them.
        QCOMPARE(fetch("GET", waiting.callbackWithToken("eyJ.a-b_c~")).status, 200);
        QTRY_VERIFY(waiting.finished());
        QCOMPARE(waiting.token(), std::optional<QString>("eyJ.a-b_c~"));
    }

    void connectionsThatSendNothingCannotHoldThePort_data()
    {
        // What every other connection sends before it falls silent (the rest
        // send nothing).
        QTest::addColumn<QByteArray>("halfRequest");
        QTest::newRow("idle") << QByteArray();
        QTest::newRow("idle and half-sent request lines") << QByteArray("GET /auth-cal");
    }

    void connectionsThatSendNothingCannotHoldThePort()
    {
        QFETCH(QByteArray, halfRequest);
        WaitingAttempt waiting;
        QTRY_VERIFY(waiting.browserOpened());
        const quint16 port = waiting.attempt->callback().port();
        // More connections than the server has slots, then the browser with
        // its whole request, all waiting before the server looks (as while
        // the app is busy drawing): it finds every one at once.
        std::vector<std::unique_ptr<QTcpSocket>> others;
        for (int i = 0; i < 40; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, port);
            // The operating system completes the connection without the server's help. No event
            // loop runs in this part of the test, so the service does not see any of these sockets
            // yet.
            QVERIFY(socket->waitForConnected(2000));
            // Odd numbers send the half line, so 20 of the 40 connections do so and the other 20
            // stay silent.
            if (i % 2 && !halfRequest.isEmpty()) {
                socket->write(halfRequest);
                QVERIFY(socket->waitForBytesWritten(2000));
            }
            // Keeps the sockets open, since a destroyed one would give up its place.
            others.push_back(std::move(socket));
        }
        QTcpSocket browser;
        browser.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(browser.waitForConnected(2000));
        browser.write(requestHeadFor(waiting.callbackWithToken("tok-9")));
        QVERIFY(browser.waitForBytesWritten(2000));

        // Here the event loop runs for the first time since the connections were made. The service
        // answers and then closes, and what it sent can still be read after that.
        QTRY_COMPARE(browser.state(), QAbstractSocket::UnconnectedState);
        const QByteArray answer = browser.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());
        QTRY_VERIFY(waiting.finished());
        QCOMPARE(waiting.token(), std::optional<QString>("tok-9"));
    }

    void aFloodOfConnectionsCannotBreakTheSignIn_data()
    {
        // What every other flooding thread sends before it falls silent (the
        // rest send nothing), or whether they trickle: hold their connections
        // and send one byte on each every 20 ms, never a whole head,
        // connecting again when dropped. And how long the browser waits
        // between connecting and sending its request.
        QTest::addColumn<QByteArray>("halfRequest");
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<int>("browserWaitsMs");
        QTest::newRow("idle") << QByteArray() << false << 0;
        QTest::newRow("idle and half-sent request lines") << QByteArray("GET /auth-cal") << false << 0;
        QTest::newRow("trickle, a browser waiting 50 ms") << QByteArray() << true << 50;
        QTest::newRow("trickle, a browser waiting 300 ms") << QByteArray() << true << 300;
    }

    void aFloodOfConnectionsCannotBreakTheSignIn()
    {
        QFETCH(QByteArray, halfRequest);
        QFETCH(bool, trickle);
        QFETCH(int, browserWaitsMs);
        // Other programs open connections from six threads while the
        // browser, another program too, hands the token back; each round is
        // a fresh attempt.
        for (int round = 0; round < 5; ++round) {
            WaitingAttempt waiting;
            QTRY_VERIFY(waiting.browserOpened());
            const quint16 port = waiting.attempt->callback().port();
            std::atomic<bool> stop{false};
            std::atomic<int> opened{0};
            std::vector<std::thread> flood;
            for (int thread = 0; thread < 6; ++thread) {
                // Threads 1, 3 and 5 send the half line, while 0, 2 and 4 send nothing.
                const QByteArray sends = thread % 2 ? halfRequest : QByteArray();
                // `stop` and `opened` are captured by reference, so the threads have to be joined
                // before the two go out of scope.
                flood.emplace_back([port, sends, trickle, &stop, &opened] {
                    if (trickle)
                        trickleInto(port, 16, stop, opened);
                    else
                        connectAsFastAsPossible(port, sends, stop, opened);
                });
            }
            // Six threads with 16 connections each make 96, so a 97th means that the service has
            // already dropped one and the thread has connected again. The flood is then in full
            // swing before the browser starts.
            QTRY_VERIFY(opened > (trickle ? 96 : 100));

            const QByteArray request = requestHeadFor(waiting.callbackWithToken(QStringLiteral("tok-%1").arg(round)));
            QByteArray answer;
            std::atomic<bool> answered{false};
            // Needs a thread of its own: its blocking waits would otherwise hold up the event loop
            // on which the service answers.
            std::thread browser([port, request, browserWaitsMs, &answer, &answered] {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port);
                if (socket.waitForConnected(5000)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(browserWaitsMs));
                    socket.write(request);
                    socket.waitForBytesWritten(5000);
                    // Reads on until the status line is complete, as the first piece to arrive may
                    // be shorter.
                    while (!answer.contains("\r\n") && socket.waitForReadyRead(5000))
                        answer += socket.readAll();
                }
                // Set even if the connection failed, so that the wait below ends and the empty
                // answer is reported.
                answered = true;
            });
            QTRY_VERIFY_WITH_TIMEOUT(answered, 15'000);
            // `answer` is written by the browser thread and may be read only after this join.
            browser.join();
            // The flood goes on until the browser has its answer, so the whole exchange takes
            // place under load.
            stop = true;
            for (std::thread &thread : flood)
                thread.join();
            QVERIFY2(answer.startsWith("HTTP/1.1 200"),
                     qPrintable(QStringLiteral("round %1: ").arg(round) + QString::fromLatin1(answer)));
            QTRY_VERIFY(waiting.finished());
            // The token carries the number of the round, so one from an earlier round could not
            // pass for it.
            QCOMPARE(waiting.token(), std::optional<QString>(QStringLiteral("tok-%1").arg(round)));
        }
    }

    void aConnectionWithoutARequestHeadIsDropped()
    {
        WaitingAttempt waiting;
        QTRY_VERIFY(waiting.browserOpened());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, waiting.attempt->callback().port());
        QVERIFY(socket.waitForConnected(2000));
        socket.write("GET /auth-callback?state=x HTTP/1.1\r\n"); // never finishes its head
        // The service closes the connection by itself, as the socket never does.
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        // Dropping a connection must not end the attempt, which is then ended by cancel().
        QVERIFY(!waiting.finished());
        waiting.attempt->service->cancel();
        QTRY_VERIFY(waiting.finished());
    }

    void probeDecidesWhetherBrowserSignInIsOffered_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("down");
        // The right text is not enough; the status has to be 400 as well.
        QTest::newRow("200 with the text") << 200 << QByteArray("Invalid desktop sign-in callback.") << false;
        QTest::newRow("400 with another text") << 400 << QByteArray("Bad request") << false;
        // The expected text is there, but the bytes after it are not valid UTF-8, and the page is
        // refused as a whole.
        QTest::newRow("400 with malformed UTF-8")
            << 400 << QByteArray("Invalid desktop sign-in callback.\xff\xfe") << false;
        QTest::newRow("website down") << 400 << QByteArray() << true;
    }
    void probeDecidesWhetherBrowserSignInIsOffered()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, down);
        FakeWebService website;
        serveSignInPage(website, status, body);
        Attempt attempt(down ? closedPortUrl() : website.url());
        attempt.start();
        QTRY_VERIFY(attempt.outcome->finished);
        QCOMPARE(attempt.failure(), QString::fromLatin1(DesktopSignInService::kUnavailableMessage));
        // The page is asked before the browser is opened, so a user does not land on a page that
        // cannot finish the sign-in.
        QVERIFY(attempt.launcher->opened.isEmpty());
    }

    void browserThatCannotOpenEndsTheAttempt_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("failure");
        // A launcher that merely declines gets the service's own text, while the text of one that
        // throws is passed on unchanged.
        QTest::newRow("refused") << false << QString::fromLatin1(DesktopSignInService::kNoBrowserMessage);
        QTest::newRow("launcher error") << true << QStringLiteral("No program opens web pages");
    }
    void browserThatCannotOpenEndsTheAttempt()
    {
        QFETCH(bool, throws);
        FakeWebService website;
        serveSignInPage(website);
        Attempt attempt(website.url());
        attempt.launcher->accept = false;
        if (throws)
            attempt.launcher->throwText = QStringLiteral("No program opens web pages");
        attempt.start();
        QTRY_VERIFY(attempt.outcome->finished);
        QTEST(attempt.failure(), "failure");
        // The launcher records the address even when it declines, which is why the callback can be
        // read here. The port must be closed although no browser ever came.
        QVERIFY(portRefuses(attempt.callback().port()));
    }

    void cancelEndsTheAttemptAtAnyStep_data()
    {
        QTest::addColumn<bool>("duringProbe");
        QTest::newRow("while probing") << true;
        QTest::newRow("while waiting for the browser") << false;
    }
    void cancelEndsTheAttemptAtAnyStep()
    {
        QFETCH(bool, duringProbe);
        FakeWebService website;
        // The delay of 200 ms leaves time to cancel while the page's answer is still on its way.
        serveSignInPage(website, 400, "Invalid desktop sign-in callback.", duringProbe ? 200 : 0);
        Attempt attempt(website.url());
        attempt.start();
        // Waits until the request has reached the website, so that the cancel falls into the probe
        // and not before it.
        if (duringProbe)
            QVERIFY(website.waitForRequests("/auth/desktop-login"));
        else
            QTRY_COMPARE(attempt.launcher->opened.size(), 1);
        attempt.service->cancel();
        // A second cancel must change nothing.
        attempt.service->cancel();
        QTRY_VERIFY(attempt.outcome->finished);
        // Cancelling is not an error: the attempt finishes normally with an optional that holds no
        // token.
        QVERIFY(!attempt.outcome->failed());
        QCOMPARE(*attempt.outcome->value, std::optional<QString>());
        if (duringProbe) {
            // The probe's answer comes after the cancel: once it is written,
            // the browser must still stay closed.
            QTRY_COMPARE(website.answeredCount("/auth/desktop-login"), 1);
            QTest::qWait(50);
            QVERIFY(attempt.launcher->opened.isEmpty());
            // No address was opened in this case, so there is no callback for the checks below to
            // read.
            return;
        }
        const QString firstState = attempt.state();
        QVERIFY(portRefuses(attempt.callback().port()));

        // A new attempt gets a state of its own; the old one is refused.
        attempt.start();
        // The launcher keeps the first address, so the new attempt brings the count to 2 and
        // callback() now reads the second.
        QTRY_COMPARE(attempt.launcher->opened.size(), 2);
        QVERIFY(attempt.state() != firstState);
        // The old state is sent to the new port, so the refusal comes from the state and not from
        // a closed port.
        QCOMPARE(fetch("GET", attempt.callbackWith("/auth-callback", "state=" + firstState + "&access_token=t")).status,
                 403);
        attempt.service->cancel();
        QTRY_VERIFY(attempt.outcome->finished);
    }

    void waitEndsAfterItsTimeout()
    {
        FakeWebService website;
        serveSignInPage(website);
        // Both times are below the five seconds that QTRY_VERIFY waits by default, so the service
        // gives up before the test does.
        Attempt attempt(website.url(), {200ms, 2s});
        attempt.start();
        QTRY_VERIFY(attempt.outcome->finished);
        QCOMPARE(attempt.failure(), QString::fromLatin1(DesktopSignInService::kTimedOutMessage));
        // callback() needs an opened address, so the browser had been called and the time ran out
        // while waiting for it. The port is closed afterwards as after a cancel.
        QVERIFY(portRefuses(attempt.callback().port()));
    }
};

KIRU_TEST_GUILESS_MAIN(TestDesktopSignIn)
#include "tst_desktop_sign_in.moc"
