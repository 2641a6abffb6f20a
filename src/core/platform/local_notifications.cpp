/*
 * Gives the desktop no notifications: initialize throws, the other operations finish at once.
 */
#include "core/platform/local_notifications.h"

namespace kiru {

QCoro::Task<> DesktopLocalNotifications::initialize()
{
    throw NotificationSetupError("Local notifications have no settings for this platform.");
    // Not reached, but it makes this a coroutine, so the error surfaces where the task is awaited.
    co_return;
}

QCoro::Task<> DesktopLocalNotifications::requestPermission()
{
    co_return;
}

QCoro::Task<> DesktopLocalNotifications::show(int, QString, QString, QString)
{
    co_return;
}

QCoro::Task<> DesktopLocalNotifications::cancel(int)
{
    co_return;
}

QCoro::Task<std::optional<int>> PlayInAppUpdate::availableBuild()
{
    co_return std::nullopt;
}

} // namespace kiru
