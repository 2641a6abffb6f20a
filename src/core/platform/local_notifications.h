#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace kiru {

// The notification facility could not be set up.
class NotificationSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Local notifications, as the phone build shows them. The desktop build has
// no settings for this platform, so its facility refuses to be set up and
// everything after that does nothing.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual QCoro::Task<> initialize() = 0;
    virtual QCoro::Task<> requestPermission() = 0;
    virtual QCoro::Task<> show(int id, QString title, QString body, QString payload) = 0;
    virtual QCoro::Task<> cancel(int id) = 0;
};

class DesktopLocalNotifications : public LocalNotifications {
public:
    // Throws NotificationSetupError: there are no settings for the desktop.
    QCoro::Task<> initialize() override;
    QCoro::Task<> requestPermission() override;
    QCoro::Task<> show(int id, QString title, QString body, QString payload) override;
    QCoro::Task<> cancel(int id) override;
};

// The phone store's in-app update: the newest build it offers. This build
// never reaches a store, so there is none.
struct PlayInAppUpdate {
    static QCoro::Task<std::optional<int>> availableBuild();
};

} // namespace kiru
