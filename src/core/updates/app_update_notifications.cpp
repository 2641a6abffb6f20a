/*
 * Announces a required update through the notification facility and remembers the announced build
 * in the settings, so later checks stay quiet about it. notifyIfNeeded() does the work: it
 * withdraws the notification or sets up the facility, shows the text and then records the build.
 * backgroundCheck() feeds it from a fresh policy check. Errors pass through to the awaiting
 * caller, except in the start-up helper, which catches them.
 */
#include "core/updates/app_update_notifications.h"

#include "core/platform/local_notifications.h"
#include "core/updates/app_update_service.h"
#include "core/utils/logging.h"

namespace kiru {

AppUpdateNotifications::AppUpdateNotifications(std::shared_ptr<QSettings> store,
                                               std::shared_ptr<LocalNotifications> facility)
    : m_store(std::move(store)),
      m_facility(facility ? std::move(facility) : std::make_shared<DesktopLocalNotifications>())
{
}

QCoro::Task<> AppUpdateNotifications::initialize()
{
    if (m_initialized)
        co_return;
    // Keeps this object alive over the wait, since a member is written after it.
    auto self = shared_from_this();
    auto facility = m_facility;
    co_await facility->initialize();
    // Set only after success: if the set-up throws, the flag stays false and the next call tries
    // again.
    m_initialized = true;
}

QCoro::Task<> AppUpdateNotifications::requestPermission()
{
    auto facility = m_facility;
    co_await facility->requestPermission();
}

QString AppUpdateNotifications::notificationText(const AppUpdateInfo &info)
{
    const QString message = info.message.trimmed();
    if (!message.isEmpty())
        return message;
    return QStringLiteral("Version ") + info.latestVersion + QStringLiteral(" is ready. Tap to update on Google Play.");
}

QCoro::Task<> AppUpdateNotifications::notifyIfNeeded(AppUpdateInfo info, bool requestPermission)
{
    auto self = shared_from_this();
    auto facility = m_facility;
    if (!info.updateAvailable()) {
        // Before the facility is set up there is nothing to withdraw.
        if (m_initialized)
            co_await facility->cancel(kNotificationId);
        co_return;
    }
    const int notified = m_store ? m_store->value(QString::fromLatin1(kNotifiedBuildKey), 0).toInt() : 0;
    // With 12 stored, a latest build of 12 or lower ends here and 13 is announced. Without a store
    // the number is 0, so earlier announcements are not remembered.
    if (notified >= info.latestBuild)
        co_return;
    co_await initialize();
    if (requestPermission)
        co_await facility->requestPermission();
    const QString title = QStringLiteral("Update required");
    const QString body = notificationText(info);
    const QString payload = QString::fromLatin1(kPayloadPrefix) + info.storeUrl;
    co_await facility->show(kNotificationId, title, body, payload);
    if (m_store) {
        // Reached only when show() did not throw, so a failed announcement is tried again at the
        // next call.
        m_store->setValue(QString::fromLatin1(kNotifiedBuildKey), info.latestBuild);
        m_store->sync();
    }
}

QCoro::Task<> AppUpdateNotifications::notifySilently(AppUpdateInfo info)
{
    co_await notifyIfNeeded(std::move(info), false);
}

QCoro::Task<> AppUpdateNotifications::backgroundCheck(QUrl baseUrl)
{
    auto self = shared_from_this();
    AppUpdateService::Options options;
    options.baseUrl = std::move(baseUrl);
    options.store = m_store;
    options.platformKey = QStringLiteral("android");
    auto service = std::make_shared<AppUpdateService>(std::move(options));
    // check() throws when it ends up with no policy, which leaves this coroutine before anything
    // is announced or withdrawn.
    const AppUpdateInfo info = co_await service->check();
    co_await notifySilently(info);
}

QCoro::Task<> initializeUpdateNotificationsQuietly()
{
    try {
        // No store is needed, because this object only sets up the facility and asks for
        // permission.
        auto notifications = std::make_shared<AppUpdateNotifications>(nullptr);
        co_await notifications->initialize();
        co_await notifications->requestPermission();
    } catch (...) {
        // Expected on the desktop, which has no notification settings: a
        // debug line, not a warning on every start.
        qCDebug(lcUpdates, "update notifications are off: %s",
                qUtf8Printable(describeException(std::current_exception())));
    }
}

} // namespace kiru
