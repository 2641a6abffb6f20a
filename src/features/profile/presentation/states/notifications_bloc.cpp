#include "features/profile/presentation/states/notifications_bloc.h"

#include "core/state/settled_reload.h"

namespace kiru {

NotificationsBloc::NotificationsBloc(std::shared_ptr<GetNotificationsUseCase> getNotifications,
                                     std::shared_ptr<MarkAllNotificationsReadUseCase> markAllRead,
                                     std::shared_ptr<MarkNotificationReadUseCase> markRead,
                                     std::function<void()> onChanged)
    : m_getNotifications(std::move(getNotifications)), m_markAllRead(std::move(markAllRead)),
      m_markRead(std::move(markRead)), m_onChanged(std::move(onChanged))
{
}

void NotificationsBloc::handle(NotificationsEvent event)
{
    std::visit(Overloaded{
                   [this](NotificationsLoadRequested &request) { load(request.quiet); },
                   [this](NotificationsMarkAllReadRequested &) { markAllRead(); },
                   [this](NotificationMarkReadRequested &requested) { markRead(requested.notificationId); },
               },
               event);
}

QCoro::Task<> NotificationsBloc::load(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == NotificationsStatus::Success)) {
        NotificationsState loading = state().withoutMessages();
        loading.status = NotificationsStatus::Loading;
        emit(loading);
    }

    const Result<QList<NotificationEntity>> result = co_await m_getNotifications->call();
    const auto next = settledReload(
        ticket, result, state().withoutMessages(), state().status == NotificationsStatus::Success,
        [](NotificationsState &shown, const QList<NotificationEntity> &items) {
            shown.status = NotificationsStatus::Success;
            shown.items = items;
            ++shown.loadsShown;
        },
        [](NotificationsState &shown, const QString &message) {
            shown.status = NotificationsStatus::Failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

QCoro::Task<> NotificationsBloc::markRead(std::optional<int> notificationId)
{
    auto self = keepAlive();
    if (!notificationId)
        co_return;
    QList<NotificationEntity> items = state().items;
    const auto entry = std::find_if(items.begin(), items.end(),
                                    [&](const NotificationEntity &item) { return item.id == notificationId; });
    if (entry == items.end() || entry->isRead)
        co_return;
    *entry = entry->markedRead();
    NotificationsState shown = state().withoutMessages();
    shown.items = items;
    emit(shown);

    const Result<Unit> result = co_await m_markRead->call(*notificationId);
    // A failure stays silent: the entry shows read until the next load.
    if (isClosed() || result.isLeft())
        co_return;
    if (m_onChanged)
        m_onChanged();
}

QCoro::Task<> NotificationsBloc::markAllRead()
{
    auto self = keepAlive();
    if (state().markingAll || state().unreadCount() == 0)
        co_return;
    const QList<NotificationEntity> previous = state().items;
    NotificationsState marking = state().withoutMessages();
    for (NotificationEntity &item : marking.items)
        item = item.markedRead();
    marking.markingAll = true;
    emit(marking);

    const Result<Unit> result = co_await m_markAllRead->call();
    if (isClosed())
        co_return;
    NotificationsState next = state().withoutMessages();
    next.markingAll = false;
    if (result.isLeft()) {
        next.items = previous;
        next.actionError = result.left().message;
        emit(next);
        co_return;
    }
    emit(next);
    if (m_onChanged)
        m_onChanged();
}

} // namespace kiru
