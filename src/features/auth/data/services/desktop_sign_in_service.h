#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkReply;

namespace kiru {

class UrlLauncher;
class SignInAttempt;

// Sign-in with Google or Telegram through the website in the system browser.
// One attempt at a time: probe the website's desktop sign-in page, start a
// loopback callback server with a fresh random `state`, open the website with
// the callback address, and wait (at most five minutes) for the website to
// send the browser back with the bearer token.
//
// Owned by a std::shared_ptr (authenticate keeps the service alive while it
// waits); made by the page that shows the wait, not by the container.
class DesktopSignInService : public QObject, public std::enable_shared_from_this<DesktopSignInService> {
    Q_OBJECT
public:
    struct Options {
        std::chrono::milliseconds waitTimeout = std::chrono::seconds(300);
        // Each phase of the probe (connect, request, head, body).
        std::chrono::milliseconds probeTimeout = std::chrono::seconds(10);
    };

    static constexpr const char *kDesktopLoginPath = "/auth/desktop-login";
    static constexpr const char *kTelegramLoginPath = "/auth/telegram-mobile";
    // What the website's sign-in page answers to a request without a valid
    // callback: the sign that browser sign-in is offered.
    static constexpr const char *kProbeAnswer = "Invalid desktop sign-in callback.";

    static constexpr const char *kUnavailableMessage =
        "Browser sign-in is currently unavailable. Please use email and password.";
    static constexpr const char *kNoBrowserMessage =
        "Could not open the sign-in browser. Use email and password below.";
    static constexpr const char *kTimedOutMessage = "Browser sign-in timed out. Try again or use email and password.";

    DesktopSignInService(QUrl websiteBaseUrl, std::shared_ptr<UrlLauncher> launcher, Options options);
    DesktopSignInService(QUrl websiteBaseUrl, std::shared_ptr<UrlLauncher> launcher);
    ~DesktopSignInService() override;

    // The token, or nothing when the attempt was cancelled. Throws an
    // AppException with the user's text when the attempt fails.
    QCoro::Task<std::optional<QString>> authenticate(QString provider);
    // Ends the attempt under way without a token and closes its server at
    // once. Safe at any time, also more than once.
    void cancel();
    // Whether the website offers desktop sign-in at the address. Never throws.
    QCoro::Task<bool> endpointReady(QUrl address);

    QUrl desktopLoginUrl() const;
    QUrl telegramLoginUrl() const;

    // 64 lower-case hexadecimal digits from 32 cryptographically random bytes.
    static QByteArray makeState();

private:
    QCoro::Task<std::optional<QString>> waitForToken(std::shared_ptr<SignInAttempt> attempt, QString provider);
    void endAttempt(const std::shared_ptr<SignInAttempt> &attempt);

    QUrl m_websiteBaseUrl;
    std::shared_ptr<UrlLauncher> m_launcher;
    Options m_options;
    QNetworkAccessManager m_network;
    std::shared_ptr<SignInAttempt> m_attempt;
    QPointer<QNetworkReply> m_probe;
};

} // namespace kiru
