#pragma once

#include <QList>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/profile/domain/usecases/profile_use_cases.h"

namespace kiru {

enum class NotificationsStatus { Initial, Loading, Success, Failure };

struct NotificationsState {
    NotificationsStatus status = NotificationsStatus::Initial;
    QList<NotificationEntity> items;     // in the web service's order
    std::optional<QString> errorMessage; // of the last load
    std::optional<QString> actionError;  // of the last "mark all read"
    bool markingAll = false;
    int loadsShown = 0;          // loads whose entries were shown, quiet ones too
    RefreshNotice refreshNotice; // a reload that failed while entries were shown

    int unreadCount() const
    {
        return static_cast<int>(
            std::count_if(items.begin(), items.end(), [](const NotificationEntity &item) { return !item.isRead; }));
    }
    // The next state starts from this one without either message.
    NotificationsState withoutMessages() const
    {
        NotificationsState next = *this;
        next.errorMessage.reset();
        next.actionError.reset();
        return next;
    }

    bool operator==(const NotificationsState &) const = default;
};

struct NotificationsLoadRequested {
    bool quiet = false; // no loading state over the entries shown
    bool operator==(const NotificationsLoadRequested &) const = default;
};
struct NotificationsMarkAllReadRequested {
    bool operator==(const NotificationsMarkAllReadRequested &) const = default;
};
struct NotificationMarkReadRequested {
    std::optional<int> notificationId;
    bool operator==(const NotificationMarkReadRequested &) const = default;
};

using NotificationsEvent =
    std::variant<NotificationsLoadRequested, NotificationsMarkAllReadRequested, NotificationMarkReadRequested>;

// The notifications page's list. Marks show at once and are sent after;
// `onChanged` runs after every mark the web service accepted (the
// container passes a refresh of the unread badge).
class NotificationsBloc : public Bloc<NotificationsEvent, NotificationsState> {
public:
    NotificationsBloc(std::shared_ptr<GetNotificationsUseCase> getNotifications,
                      std::shared_ptr<MarkAllNotificationsReadUseCase> markAllRead,
                      std::shared_ptr<MarkNotificationReadUseCase> markRead, std::function<void()> onChanged);

protected:
    void handle(NotificationsEvent event) override;

private:
    QCoro::Task<> load(bool quiet);
    QCoro::Task<> markAllRead();
    QCoro::Task<> markRead(std::optional<int> notificationId);

    std::shared_ptr<GetNotificationsUseCase> m_getNotifications;
    std::shared_ptr<MarkAllNotificationsReadUseCase> m_markAllRead;
    std::shared_ptr<MarkNotificationReadUseCase> m_markRead;
    std::function<void()> m_onChanged;
    LatestRequest m_loads;
};

} // namespace kiru
