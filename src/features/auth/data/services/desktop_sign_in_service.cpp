/*
 * Signs the user in through the browser: authenticate() probes the website, opens its login page
 * with a callback address and waits for the token SignInCallbackServer receives. Each call has one
 * SignInAttempt, shared by the waiting coroutine, the deadline and cancel(); whichever settles it
 * first decides the outcome. A new authenticate() ends the previous attempt. Cancelling yields no
 * token, while a failed probe, a browser that does not open and a missed deadline throw
 * AppException.
 */
#include "features/auth/data/services/desktop_sign_in_service.h"

#include <QNetworkReply>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include "core/network/app_exception.h"
#include "core/network/reply_ptr.h"
#include "core/platform/url_launcher.h"
#include "core/utils/value_text.h"
#include "features/auth/data/services/sign_in_callback_server.h"

namespace kiru {

// The one-shot result of an attempt: settled exactly once, with the token or
// with nothing (cancelled). Also owns the attempt's server and its deadline.
class SignInAttempt : public QObject {
    Q_OBJECT
public:
    bool isSettled() const { return m_settled; }
    bool timedOut() const { return m_timedOut; }
    std::optional<QString> token() const { return m_token; }

    // The flag and token are written before settled() is emitted, because the waiting coroutine
    // reads the outcome after that signal. Later calls return at once, so a token that arrives
    // after a cancel is dropped.
    void settle(std::optional<QString> token)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_token = std::move(token);
        m_deadline.stop();
        Q_EMIT settled();
    }

    void startDeadline(std::chrono::milliseconds timeout)
    {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            // Set before settle(), so the waiter can tell a missed deadline from a cancel; both
            // leave no token.
            m_timedOut = true;
            settle(std::nullopt);
        });
        m_deadline.start(timeout);
    }

    // deleteLater() puts off the deletion in case the server is still delivering a signal.
    // Clearing the pointer makes a second call do nothing.
    void closeServer()
    {
        if (server) {
            server->close();
            server->deleteLater();
            server = nullptr;
        }
    }

    SignInCallbackServer *server = nullptr;

Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
    bool m_timedOut = false;
    std::optional<QString> m_token;
    QTimer m_deadline;
};

namespace {

bool bodyIsProbeAnswer(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result in a QString is what runs the decoding, so hasError() must be asked after
    // this line.
    const QString text = decoder.decode(body);
    return !decoder.hasError() && text.contains(QLatin1String(DesktopSignInService::kProbeAnswer));
}

} // namespace

DesktopSignInService::DesktopSignInService(QUrl websiteBaseUrl, std::shared_ptr<UrlLauncher> launcher, Options options)
    : m_websiteBaseUrl(std::move(websiteBaseUrl)), m_launcher(std::move(launcher)), m_options(options)
{
}

DesktopSignInService::DesktopSignInService(QUrl websiteBaseUrl, std::shared_ptr<UrlLauncher> launcher)
    : DesktopSignInService(std::move(websiteBaseUrl), std::move(launcher), Options{})
{
}

DesktopSignInService::~DesktopSignInService()
{
    cancel();
}

// Turns 32 bytes from the system's random generator into 64 hex digits; a byte of 10 becomes "0a".
QByteArray DesktopSignInService::makeState()
{
    QByteArray bytes(32, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes.toHex();
}

QUrl DesktopSignInService::desktopLoginUrl() const
{
    QUrl url(m_websiteBaseUrl);
    url.setPath(QString::fromLatin1(kDesktopLoginPath));
    return url;
}

QUrl DesktopSignInService::telegramLoginUrl() const
{
    QUrl url(m_websiteBaseUrl);
    url.setPath(QString::fromLatin1(kTelegramLoginPath));
    return url;
}

void DesktopSignInService::cancel()
{
    abortReply(m_probe);
    if (m_attempt)
        endAttempt(m_attempt);
}

void DesktopSignInService::endAttempt(const std::shared_ptr<SignInAttempt> &attempt)
{
    attempt->settle(std::nullopt);
    attempt->closeServer();
    // A newer authenticate() may have put its own attempt here by now, and that one must stay.
    if (m_attempt == attempt)
        m_attempt.reset();
}

QCoro::Task<std::optional<QString>> DesktopSignInService::authenticate(QString provider)
{
    // Keeps the service alive while this coroutine is suspended.
    auto self = shared_from_this();
    cancel();
    auto attempt = std::make_shared<SignInAttempt>();
    m_attempt = attempt;

    const QUrl probeAddress = desktopLoginUrl();
    const bool ready = co_await endpointReady(probeAddress);
    // Checked before `ready`, because cancel() also aborts the probe and that should end as a
    // cancel, not as an unavailable website.
    if (attempt->isSettled())
        co_return std::nullopt;
    if (!ready) {
        endAttempt(attempt);
        throw AppException(QString::fromLatin1(kUnavailableMessage));
    }
    co_return co_await waitForToken(attempt, provider);
}

QCoro::Task<std::optional<QString>> DesktopSignInService::waitForToken(std::shared_ptr<SignInAttempt> attempt,
                                                                       QString provider)
{
    auto self = shared_from_this();
    attempt->server = new SignInCallbackServer(makeState(), attempt.get());
    if (!attempt->server->listen()) {
        endAttempt(attempt);
        throw AppException(QString::fromLatin1(kUnavailableMessage));
    }
    // The lambda holds a plain pointer: the server is a child of the attempt, so a shared pointer
    // here would let the attempt keep itself alive.
    connect(attempt->server, &SignInCallbackServer::tokenReceived, attempt.get(),
            [attempt = attempt.get()](const QString &token) { attempt->settle(token); });

    QUrl website = desktopLoginUrl();
    website.setQuery(encodeQuery({{QStringLiteral("callback"), attempt->server->callbackUrl().toString()},
                                  {QStringLiteral("provider"), provider}}),
                     QUrl::StrictMode);
    // Both ways of failing, a false return and an exception, are collected here so that they share
    // one clean-up.
    std::optional<QString> launchError;
    try {
        if (!m_launcher->openUrl(website))
            launchError = QString::fromLatin1(kNoBrowserMessage);
    } catch (const std::exception &error) {
        launchError = QString::fromUtf8(error.what());
    }
    if (launchError) {
        endAttempt(attempt);
        throw AppException(*launchError);
    }

    // If the attempt was settled while the browser was being opened, the signal has already fired
    // and waiting for it would never end. The deadline counts from here, not from the start of the
    // probe.
    if (!attempt->isSettled()) {
        attempt->startDeadline(m_options.waitTimeout);
        co_await qCoro(attempt.get(), &SignInAttempt::settled);
    }
    const bool timedOut = attempt->timedOut();
    const std::optional<QString> token = attempt->token();
    endAttempt(attempt);
    if (timedOut)
        throw AppException(QString::fromLatin1(kTimedOutMessage));
    co_return token;
}

QCoro::Task<bool> DesktopSignInService::endpointReady(QUrl address)
{
    auto self = shared_from_this();
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(m_options.probeTimeout.count()));
    ReplyPtr reply(m_network.get(request));
    m_probe = reply.get();
    // The transfer time-out restarts with every byte; this caps the whole
    // probe at its four phases.
    QTimer cap;
    cap.setSingleShot(true);
    QObject::connect(&cap, &QTimer::timeout, reply.get(), [probe = reply.get()] { abortReply(probe); });
    // With a probeTimeout of 5 seconds, the probe is aborted after 20 seconds even if bytes keep
    // trickling in.
    cap.start(m_options.probeTimeout * 4);
    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);

    // Ready means status 400 together with the expected text in the body. A 200 or 404 gives
    // false, and so does a request that ended without any HTTP status.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() != 400)
        co_return false;
    co_return bodyIsProbeAnswer(reply->readAll());
}

} // namespace kiru

#include "desktop_sign_in_service.moc"

#include "moc_desktop_sign_in_service.cpp"
