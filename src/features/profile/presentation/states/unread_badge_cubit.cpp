#include "features/profile/presentation/states/unread_badge_cubit.h"

#include <QGuiApplication>

namespace kiru {

UnreadBadgeCubit::UnreadBadgeCubit(std::shared_ptr<GetUnreadCountsUseCase> getUnreadCounts,
                                   std::chrono::milliseconds period)
    : m_getUnreadCounts(std::move(getUnreadCounts)), m_period(period)
{
}

UnreadBadgeCubit::~UnreadBadgeCubit() = default;

void UnreadBadgeCubit::start()
{
    if (!m_observing) {
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            m_lifecycle = connect(app, &QGuiApplication::applicationStateChanged, this,
                                  &UnreadBadgeCubit::didChangeAppLifecycleState);
        m_observing = true;
    }
    m_signedOut = false;
    m_timer = std::make_unique<QTimer>();
    connect(m_timer.get(), &QTimer::timeout, this, [this] { refresh(); });
    m_timer->start(m_period);
    refresh();
}

void UnreadBadgeCubit::stop()
{
    m_timer.reset();
    ++m_stops;
    m_signedOut = true;
    applyLauncherBadge();
    emit(UnreadBadgeState{});
}

QCoro::Task<> UnreadBadgeCubit::refresh()
{
    auto self = keepAlive();
    // Stopped at sign-out: there are no counts to ask for, and no token to
    // ask with. A page that answers its own refused request (the inbox
    // after a 401) would otherwise ask once more.
    if (m_signedOut)
        co_return;
    const quint64 stopsBefore = m_stops;
    const Result<UnreadCountsEntity> counts = co_await m_getUnreadCounts->call();
    if (counts.isLeft() || isClosed() || m_stops != stopsBefore)
        co_return;
    UnreadBadgeState next = state();
    next.counts = counts.right();
    emit(next);
    ensureNotificationPermission();
    applyLauncherBadge();
}

void UnreadBadgeCubit::ensureNotificationPermission()
{
    // The desktop asks the user for nothing; the flag records that the step ran.
    if (state().permissionAsked)
        return;
    UnreadBadgeState next = state();
    next.permissionAsked = true;
    emit(next);
}

void UnreadBadgeCubit::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && isPolling())
        refresh();
}

void UnreadBadgeCubit::close()
{
    m_timer.reset();
    if (m_observing) {
        disconnect(m_lifecycle);
        m_observing = false;
    }
    Cubit::close();
}

} // namespace kiru
