#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "core/navigation/quiet_refresh.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/profile/presentation/states/notifications_bloc.h"

class QPushButton;
class QStackedWidget;

namespace kiru {

class CircularProgress;
class NotificationTile;
class StatusBody;
class UnreadBadgeCubit;

// The signed-in user's latest notifications: unread ones stand out, opening
// one marks it read and goes where it points, and "Mark all read" marks the
// whole list. Owns a NotificationsBloc for as long as it is open; F5 loads
// the list again; shown again after a page it opened changed something, it
// loads again quietly.
class NotificationsPage : public AccountPageScaffold, public QuietRefresh {
    Q_OBJECT
public:
    explicit NotificationsPage(QWidget *parent = nullptr);
    ~NotificationsPage() override;

    NotificationsBloc &bloc() const { return *m_bloc; }
    QPushButton *markAllButton() const { return m_markAll; }
    QList<NotificationTile *> tiles() const;
    void refreshQuietly() override;

private:
    void render();
    void renderAction(const NotificationsState &state);
    void renderBody(const NotificationsState &state);
    void react(const NotificationsState &previous, const NotificationsState &state);
    void reload();
    void open(const NotificationEntity &notification);

    std::shared_ptr<NotificationsBloc> m_bloc;
    std::shared_ptr<UnreadBadgeCubit> m_badge;
    NotificationsState m_previous;
    QStackedWidget *m_action;
    QPushButton *m_markAll;
    CircularProgress *m_marking;
    StatusBody *m_status = nullptr;
    QList<QPointer<NotificationTile>> m_tiles;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
