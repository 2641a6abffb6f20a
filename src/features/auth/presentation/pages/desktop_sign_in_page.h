#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace kiru {

class CircularProgress;
class DesktopSignInService;

// The wait while the user signs in with Google or Telegram in the system
// browser. The attempt starts with the page; its token (or nothing, when the
// user gives up) is what the page is popped with, for the page that opened
// it. A failure shows its text with "Try again". Leaving the page any way
// ends the attempt and closes its loopback server.
class DesktopSignInPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kTitle = "Sign in to KiruBooks";
    static constexpr const char *kInstruction = "Finish sign-in in your browser and select Continue to desktop app. "
                                                "This window will sign in automatically.";

    explicit DesktopSignInPage(QString provider, QWidget *parent = nullptr);
    ~DesktopSignInPage() override;

    const QString &provider() const { return m_provider; }
    const std::optional<QString> &errorText() const { return m_error; }

private:
    QCoro::Task<> runAttempt();
    void setError(std::optional<QString> error);
    // Closes the page with the attempt's result.
    void leaveWith(std::optional<QString> token);

    QString m_provider;
    std::shared_ptr<DesktopSignInService> m_service;
    std::optional<QString> m_error;
    quint64 m_attempt = 0;
    bool m_leaving = false;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_retry = nullptr;
};

} // namespace kiru
