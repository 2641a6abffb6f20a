#include "features/profile/presentation/states/notifications_bloc.h"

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
                   [this](NotificationsLoadRequested &) { load(); },
                   [this](NotificationsMarkAllReadRequested &) { markAllRead(); },
                   [this](NotificationMarkReadRequested &requested) { markRead(requested.notificationId); },
               },
               event);
}

QCoro::Task<> NotificationsBloc::load()
{
    auto self = keepAlive();
    NotificationsState loading = state().withoutMessages();
    loading.status = NotificationsStatus::Loading;
    emit(loading);

    const Result<QList<NotificationEntity>> result = co_await m_getNotifications->call();
    NotificationsState next = state().withoutMessages();
    if (result.isLeft()) {
        next.status = NotificationsStatus::Failure;
        next.errorMessage = result.left().message;
    } else {
        next.status = NotificationsStatus::Success;
        next.items = result.right();
    }
    emit(next);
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
