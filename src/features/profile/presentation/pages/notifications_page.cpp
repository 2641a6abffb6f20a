/*
 * Turns the states of a NotificationsBloc into an app bar action, a list body and one-off
 * reactions. Taps, F5 and quiet refreshes only add events to the bloc; what they change comes back
 * through stateChanged to render(). That sets the action, then the body, then compares the new
 * state with the previous one to decide on badge refreshes and snack bars. The tiles are kept
 * between renders, so a change to some entries need not rebuild the list.
 */
#include "features/profile/presentation/pages/notifications_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/notification_targets.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/spacing.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "features/profile/presentation/widgets/notification_tile.h"

namespace kiru {

NotificationsPage::NotificationsPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Notifications"), parent), m_bloc(appServices().get<NotificationsBloc>()),
      m_badge(appServices().get<UnreadBadgeCubit>()), m_action(new QStackedWidget), m_markAll(new QPushButton),
      m_marking(new CircularProgress(16, 2))
{
    setObjectName(QStringLiteral("notificationsPage"));
    m_markAll->setObjectName(QStringLiteral("notificationsMarkAll"));
    m_markAll->setProperty("kiruVariant", QStringLiteral("appBar"));
    m_markAll->setCursor(Qt::PointingHandCursor);
    m_markAll->setStyleSheet(
        QStringLiteral("QPushButton#notificationsMarkAll:disabled { color: rgba(255, 255, 255, 128); }"));
    connect(m_markAll, &QPushButton::clicked, this, [this] { m_bloc->add(NotificationsMarkAllReadRequested{}); });
    m_marking->setObjectName(QStringLiteral("notificationsMarking"));
    m_marking->setColor(Qt::white);
    m_marking->setAccessibleName(QStringLiteral("Marking all read"));
    auto *markingBox = new QWidget;
    auto *markingLayout = new QVBoxLayout(markingBox);
    markingLayout->setContentsMargins(Spacing::kMd, 0, Spacing::kMd, 0);
    markingLayout->addWidget(m_marking, 0, Qt::AlignCenter);
    // The order of these two calls fixes the indexes renderAction() uses: 0 is the button, 1 the
    // progress ring.
    m_action->addWidget(m_markAll);
    m_action->addWidget(markingBox);
    appBar()->addAction(m_action);

    m_status = new StatusBody(LoadingVariant::list, [this] { reload(); });
    setBody(m_status);

    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &NotificationsPage::reload);

    // Connected before the first load is asked for, so no state change is missed. The direct
    // render() below draws the state the bloc has now, and needs m_status to exist already.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &NotificationsPage::render);
    m_bloc->add(NotificationsLoadRequested{});
    render();
}

NotificationsPage::~NotificationsPage()
{
    // Only the page's own bloc is closed; the badge cubit is used by other pages too.
    m_bloc->close();
}

// Leaves out tiles that were deleted along with their list, as a QPointer turns null then. The
// result can thus be shorter than m_tiles, which makes renderBody() see a different size and build
// the list anew.
QList<NotificationTile *> NotificationsPage::tiles() const
{
    QList<NotificationTile *> shown;
    for (const QPointer<NotificationTile> &tile : m_tiles) {
        if (tile)
            shown.append(tile);
    }
    return shown;
}

void NotificationsPage::render()
{
    // A copy, so all three steps below work on the same state even if one of them makes the bloc
    // change. m_previous is replaced before they run, so a nested render would compare with this
    // state and not with an older one.
    const NotificationsState state = m_bloc->state();
    const NotificationsState previous = std::exchange(m_previous, state);
    renderAction(state);
    renderBody(state);
    react(previous, state);
}

void NotificationsPage::renderAction(const NotificationsState &state)
{
    // While the marking runs the button is hidden behind the ring, so it can't be pressed a second
    // time.
    if (state.markingAll) {
        m_action->setCurrentIndex(1);
        return;
    }
    m_action->setCurrentIndex(0);
    const bool anyUnread = state.unreadCount() > 0;
    m_markAll->setText(anyUnread ? QStringLiteral("Mark all read") : QStringLiteral("All read"));
    m_markAll->setEnabled(anyUnread);
}

void NotificationsPage::renderBody(const NotificationsState &state)
{
    switch (state.status) {
    case NotificationsStatus::Initial:
    case NotificationsStatus::Loading:
        m_status->showLoading();
        return;
    case NotificationsStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load notifications")));
        return;
    case NotificationsStatus::Success:
        break;
    }
    if (state.items.isEmpty()) {
        m_status->showEmpty(QStringLiteral("No notifications"));
        return;
    }
    // Marks change entries in place: the list keeps its tiles and its scroll.
    const QList<NotificationTile *> shown = tiles();
    // Tiles are reused by position, only while the list is on screen and the sizes agree: 20 tiles
    // for 20 entries are updated where they differ, 20 tiles for 21 entries are replaced by a new
    // list.
    if (m_status->status() == BodyStatus::content && shown.size() == state.items.size()) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (!(shown[i]->notification() == state.items[i]))
                shown[i]->setNotification(state.items[i]);
        }
        return;
    }
    // Drops only the pointers; the tiles themselves belong to the old list's widgets.
    m_tiles.clear();
    // Entries loaded again keep the list's scroll.
    ScrollColumn list = makeScrollColumn(QMargins(16, 8 - 5, 16, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("notificationsList"));
    for (const NotificationEntity &item : state.items) {
        auto *tile = new NotificationTile(item);
        if (item.id)
            markListItem(tile, QString::number(*item.id));
        connect(tile, &QAbstractButton::clicked, this, [this, tile] {
            // The entry is read at the tap and not captured when the tile is built, since
            // setNotification() may have replaced it. It is copied because open() adds an event
            // that can change the tile's entry while open() still uses it.
            const NotificationEntity tapped = tile->notification();
            open(tapped);
        });
        // Each tile brings 5 above and 5 below, 10 between two tiles. The list's top margin is 8 -
        // 5 = 3 for that reason: 3 + 5 puts the first tile 8 from the top.
        list.column->addSpacing(5);
        list.column->addWidget(tile);
        list.column->addSpacing(5);
        m_tiles.append(tile);
    }
    list.column->addStretch();
    m_status->showContentInPlace(list.scroll);
}

void NotificationsPage::react(const NotificationsState &previous, const NotificationsState &state)
{
    // States that leave loadsShown unchanged do not make the badge load its counts again.
    if (state.loadsShown != previous.loadsShown)
        m_badge->refresh();
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    // Compared with the previous state so that a later change which still carries the same error
    // does not show it twice.
    if (state.actionError && state.actionError != previous.actionError)
        showSnackBar(this, QStringLiteral("Could not mark as read: ") + *state.actionError);
}

void NotificationsPage::reload()
{
    m_bloc->add(NotificationsLoadRequested{});
}

void NotificationsPage::refreshQuietly()
{
    m_bloc->add(NotificationsLoadRequested{.quiet = true});
}

void NotificationsPage::open(const NotificationEntity &notification)
{
    // The mark-read event is sent whether or not the notification leads anywhere; without a route
    // the page just stays open.
    const std::optional<QString> route = notificationRoute(notification.link, notification.type);
    m_bloc->add(NotificationMarkReadRequested{notification.id});
    if (!route)
        return;
    appPush(this, *route);
}

} // namespace kiru

#include "moc_notifications_page.cpp"
