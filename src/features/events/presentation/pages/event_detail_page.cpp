/*
 * Shows one event and keeps the page in step with two sources, the bloc's state and the account
 * session, which both lead to render. Loading, reloading and attendance requests go to the bloc as
 * events, and render derives the buttons, body and snack bar from the state it finds. A new body
 * is built only when this event is not on show or its data has changed, and the scroll position is
 * then carried over for the same event.
 */
#include "features/events/presentation/pages/event_detail_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/utils/view_clock.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/frames/community_detail_frame.h"
#include "features/events/presentation/states/event_detail_bloc.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"

namespace kiru {

namespace {

constexpr int kEventBodyMaxWidth = 760;

// Puts the new page of the same event where the old one was once its
// content has a height; the user's own scrolling ends the wait.
void keepEventScrollAt(QScrollArea *scroll, int value)
{
    QScrollBar *bar = scroll->verticalScrollBar();
    // The helper object is the context of both connections, so deleting it ends them; as a child
    // of the bar it also goes when the bar does.
    auto *waiting = new QObject(bar);
    QObject::connect(bar, &QScrollBar::rangeChanged, waiting, [bar, value, waiting](int, int maximum) {
        // With a target of 400, a range that first reaches 250 puts the bar at 250 and the wait
        // goes on; once it reaches 600 the bar moves to 400 and the wait ends.
        bar->setValue(std::min(value, maximum));
        if (maximum >= value)
            waiting->deleteLater();
    });
    // setValue does not emit actionTriggered, so the restoring above cannot cancel itself.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, waiting, &QObject::deleteLater);
}

// Id 7 gives "/events/7"; the edit button appends "/edit" to it, and the sign-in route receives it
// as the place to return to.
QString eventLocation(int id)
{
    return QStringLiteral("/events/") + QString::number(id);
}

} // namespace

EventDetailPage::EventDetailPage(int id, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(appServices().get<EventDetailBloc>()),
      m_session(appServices().get<AccountSession>()), m_appBar(new KiruAppBar(QStringLiteral("Event"))),
      m_edit(communityAppBarButton(QStringLiteral("eventEdit"), QStringLiteral("Edit event"), Glyph::kPencil)),
      m_moderation(new ModerationMenuButton(
          {.contentType = QStringLiteral("event"), .contentId = id, .iconColor = QColor(Qt::white)})),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(EventDetailLoadRequested{m_id}); }))
{
    setObjectName(QStringLiteral("eventDetailPage"));
    paintCommunityDetailBackground(this);

    m_appBar->setTitleStyle(playfairAppBarTitle());
    m_appBar->addAction(m_edit);
    m_appBar->addAction(m_moderation);
    // Both actions stay hidden until render finds an event in the state.
    m_edit->hide();
    m_moderation->hide();
    connect(m_edit, &QToolButton::clicked, this,
            [this] { appPush(this, eventLocation(m_id) + QStringLiteral("/edit")); });
    stackCommunityDetailPage(this, m_appBar, m_status);
    addCommunityReloadKey(this, [this] { m_bloc->add(EventDetailLoadRequested{m_id}); });
    // Connected before the first load is requested, so no state change of that load is missed.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &EventDetailPage::render);
    connect(m_session.get(), &AccountSession::changed, this, &EventDetailPage::render);
    m_bloc->add(EventDetailLoadRequested{m_id});
    render();
}

EventDetailPage::~EventDetailPage()
{
    // The bloc is held by shared_ptr and may have other holders, so the page closes it explicitly
    // instead of relying on the release of its own reference.
    m_bloc->close();
}

int EventDetailPage::signedInUserId() const
{
    const std::shared_ptr<const AccountSummary> user = m_session->account();
    // Zero stands for nobody signed in, also when the session has no account data.
    return m_session->isSignedIn() && user ? user->userId : 0;
}

void EventDetailPage::render()
{
    const EventDetailState &state = m_bloc->state();
    const int userId = signedInUserId();
    // Both ids must be at least 1, otherwise a guest's 0 would match an event whose userId is 0
    // and show the edit button.
    m_edit->setVisible(state.event && userId >= 1 && state.event->userId >= 1 && state.event->userId == userId);
    m_moderation->setVisible(state.event.has_value());
    switch (state.status) {
    case EventDetailStatus::initial:
    case EventDetailStatus::loading:
        // A reload of the event on show (after an attendance change, or F5)
        // leaves it in place until the fresh one is there, so the page does
        // not jump back to the picture.
        if (!showsEventOf(state))
            m_status->showLoading();
        break;
    case EventDetailStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load event")));
        break;
    case EventDetailStatus::success:
        if (!state.event) {
            m_status->showEmpty(QStringLiteral("Not found"));
            break;
        }
        // Comparing the whole entity skips the rebuild when a reload brings the same data or only
        // the session or loading flag has changed.
        if (!showsEventOf(state) || m_body->shownEvent() != *state.event) {
            const auto *shown = qobject_cast<QScrollArea *>(m_status->view());
            // Read before m_body is replaced below, since showsEventOf compares against the body
            // still on show. A different event, or a view that is not a scroll area, starts at the
            // top.
            const int kept = showsEventOf(state) && shown ? shown->verticalScrollBar()->value() : 0;
            auto *body = new EventDetailBody(*state.event);
            connect(body, &EventDetailBody::attendRequested, this, &EventDetailPage::attend);
            m_body = body;
            QScrollArea *scroll =
                communityDetailScroll(body, QMargins(16, 16, 16, shellScrollBottomPadding(ViewInsets::of(this)) + 24),
                                      kEventBodyMaxWidth, QStringLiteral("eventDetailScroll"));
            m_status->showContent(scroll);
            if (kept > 0)
                keepEventScrollAt(scroll, kept);
        }
        break;
    }
    // Runs on every render, not just after a rebuild, so that the loading flag and the current
    // time also reach a body that was kept.
    if (m_body)
        m_body->setAttendance(state.isActionLoading, ViewClock::current()->now());
    // Render runs for many reasons, so a message is shown only when it differs from the one seen
    // last time.
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage);
    // An absent message is stored as well, which lets the same text appear again after the state
    // has cleared it.
    m_shownActionMessage = state.actionMessage;
}

// True only while the content view is up and its body has the same event id; differing details of
// that event do not matter here. The QPointer turns null if the body has been deleted.
bool EventDetailPage::showsEventOf(const EventDetailState &state) const
{
    return m_status->status() == BodyStatus::content && m_body && state.event &&
           m_body->eventId() == state.event->eventId;
}

void EventDetailPage::attend(const QString &action)
{
    // Only registering is diverted for a guest, and the bloc then gets no event; other actions go
    // on to the bloc whatever the session says.
    if (!m_session->isSignedIn() && action == QLatin1String("register")) {
        openAuthedRoute(this, eventLocation(m_id));
        return;
    }
    m_bloc->add(EventAttendRequested{m_id, action});
}

void EventDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Checked at each showing, because the navigation stack can differ from when the page was
    // built; without a router there is no back button.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_event_detail_page.cpp"
