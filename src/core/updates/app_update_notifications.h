#pragma once

#include <QSettings>
#include <QUrl>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/updates/app_update_info.h"

namespace kiru {

class LocalNotifications;

// Tells the user of a required update through a local notification, once per
// announced build. A phone-build companion of the update check: on the
// desktop the notification facility cannot be set up, so nothing is shown
// and nothing is stored. Always owned by a shared_ptr (its checks keep it
// alive while they wait).
class AppUpdateNotifications : public std::enable_shared_from_this<AppUpdateNotifications> {
public:
    static constexpr const char *kNotifiedBuildKey = "update_notified_build";
    static constexpr const char *kPayloadPrefix = "kiru_update|";
    static constexpr int kNotificationId = 7001;

    // `store` keeps the last build announced; `facility` is the platform's
    // (the desktop's when none is given).
    explicit AppUpdateNotifications(std::shared_ptr<QSettings> store,
                                    std::shared_ptr<LocalNotifications> facility = {});

    // Sets the facility up once; fails where it cannot be set up (always on
    // the desktop).
    QCoro::Task<> initialize();
    QCoro::Task<> requestPermission();
    // Shows the notification when an update is available for a build not
    // announced before, then remembers that build; withdraws it otherwise.
    QCoro::Task<> notifyIfNeeded(AppUpdateInfo info, bool requestPermission = true);
    // The update gate's callback: notifyIfNeeded without asking for permission.
    QCoro::Task<> notifySilently(AppUpdateInfo info);
    // The phone build's background re-check (its task scheduler runs it; the
    // desktop has none): reads the "android" policy and notifies silently.
    QCoro::Task<> backgroundCheck(QUrl baseUrl);

    // The notification's text for a policy.
    static QString notificationText(const AppUpdateInfo &info);

private:
    std::shared_ptr<QSettings> m_store;
    std::shared_ptr<LocalNotifications> m_facility;
    bool m_initialized = false;
};

// Start-up's attempt to set up the update notifications and ask for
// permission; any failure (always on the desktop) is dropped silently.
QCoro::Task<> initializeUpdateNotificationsQuietly();

} // namespace kiru
