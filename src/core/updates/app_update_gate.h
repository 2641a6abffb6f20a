#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/updates/app_update_info.h"

class QStackedWidget;

namespace kiru {

class AppUpdateService;
class ReaderWindowMode;
class UpdateRequiredPage;
class UrlLauncher;

struct AppUpdateGateOptions {
    // The gate's own policy service, made at first use.
    std::function<std::shared_ptr<AppUpdateService>()> makeService;
    // Told every accepted policy; not awaited, failures ignored.
    std::function<QCoro::Task<>(AppUpdateInfo)> onUpdate;
    std::shared_ptr<UrlLauncher> launcher;
    ReaderWindowMode *readerMode = nullptr; // the process-wide one when none
    // Whether the app is in the foreground (the periodic check waits for it).
    std::function<bool()> isAppActive;
    std::chrono::milliseconds cacheLimit{3000};
    std::chrono::milliseconds checkLimit{18000};
    std::chrono::milliseconds openLimit{8000};
    std::chrono::milliseconds recheckInterval{900'000};
};

// Stands around all routed content. Covers it until the first version check
// has finished (the content below is built and loads meanwhile), and covers it with the "Update required" page while
// the installed build is older than the policy requires. Re-checks every 15 minutes while the app is in the foreground
// and on every return to it. Hidden content keeps its pages and state; it is only not shown.
class AppUpdateGate : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kCheckingText = "Checking for updates…";
    static constexpr const char *kRecheckFailedText = "Could not recheck the version. Update the app, then try again.";
    static constexpr const char *kOpenFailedText =
        "Could not open the update. Check your connection and tap Update now to retry.";

    AppUpdateGate(QWidget *child, AppUpdateGateOptions options, QWidget *parent = nullptr);
    ~AppUpdateGate() override;

    // One version check; a check asked for while another runs is dropped.
    // A manual one tells the user how it went.
    QCoro::Task<> check(bool manual = false);
    // Opens the pending update's download address in the browser.
    QCoro::Task<> openUpdate();

    bool isChecking() const { return m_checking; }
    bool isCheckInFlight() const { return m_inFlight; }
    bool isOpening() const { return m_opening; }
    const std::optional<AppUpdateInfo> &pending() const { return m_pending; }
    const QString &errorText() const { return m_error; }
    QWidget *child() const { return m_child; }

    // The gate around a widget, if any.
    static AppUpdateGate *of(const QWidget *widget);

Q_SIGNALS:
    // After every change of what the gate shows.
    void gateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> startUp();
    void accept(const AppUpdateInfo &info);
    void reportUpdate(const AppUpdateInfo &info);
    void onAppStateChanged(Qt::ApplicationState state);
    void refreshView();
    UpdateRequiredPage &updatePage();
    std::shared_ptr<AppUpdateService> service();

    AppUpdateGateOptions m_options;
    std::shared_ptr<AppUpdateService> m_service;
    QPointer<QWidget> m_child;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_checkingPage = nullptr;
    UpdateRequiredPage *m_updatePage = nullptr; // once an update is required
    QTimer m_recheck;
    std::optional<AppUpdateInfo> m_pending;
    std::optional<int> m_lastAutoOpenedBuild;
    QString m_error;
    bool m_checking = true;
    bool m_inFlight = false;
    bool m_opening = false;
};

// Runs the check of the gate around `context` by hand and waits for it.
// Without a gate it says that update checks live elsewhere.
QCoro::Task<> runManualUpdateCheck(QWidget *context);

} // namespace kiru
