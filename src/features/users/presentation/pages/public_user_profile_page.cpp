/*
 * Shows a user's public profile as a page that follows its state holder and a scrolling body built
 * from one loaded profile. The page sends load and follow events to the bloc and redraws on each
 * state change; a load builds a new body, while a follow toggle updates the header of the present
 * one. The body keeps two tab bars, one in the content and one pinned over it, in step through
 * `setCurrentTab`. Tab numbers are shared with the header's chips, so the order of titles, pages
 * and chip targets must agree.
 */
#include "features/users/presentation/pages/public_user_profile_page.h"

#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/users/presentation/widgets/public_profile_header.h"
#include "features/users/presentation/widgets/public_profile_tabs.h"

namespace kiru {

namespace {

// Builds both the bar in the content and its pinned copy, so the two look alike and have the same
// height. The name also goes into the style selectors and must be a valid object name.
QTabBar *publicProfileTabBar(const PublicUserProfileEntity &profile, const QString &name, QWidget *parent = nullptr)
{
    auto *tabs = new QTabBar(parent);
    tabs->setObjectName(name);
    tabs->setExpanding(true);
    tabs->setDrawBase(false);
    // Opaque: the pinned copy lies over the scrolled content (the app's
    // style sheet gives tab bars no background of their own).
    tabs->setStyleSheet(QStringLiteral("QTabBar#%3 { background: %4; }"
                                       "QTabBar#%3::tab { padding: 12px 8px; border: none; color: %1; "
                                       "border-bottom: 2px solid transparent; font-weight: 600; }"
                                       "QTabBar#%3::tab:selected { color: %2; border-bottom: 2px solid %2; }")
                            .arg(AppColors::color(AppColors::kGrey).name(), AppColors::color(AppColors::kNavy).name(),
                                 name, AppColors::color(AppColors::kPageBackground).name()));
    // These positions are the tab numbers used elsewhere: 0 for posts, 1 for books, 2 for reviews.
    // `m_pages` must be filled in the same order.
    tabs->addTab(QStringLiteral("Posts (%1)").arg(profile.postsCount));
    tabs->addTab(QStringLiteral("Books (%1)").arg(profile.booksCount));
    tabs->addTab(QStringLiteral("Reviews (%1)").arg(profile.reviewsCount));
    return tabs;
}

} // namespace

// The header and the bar start without a parent; the content's layout adopts them, and the scroll
// area then owns the content.
PublicProfileBody::PublicProfileBody(const PublicUserProfileEntity &profile, QWidget *parent)
    : QScrollArea(parent), m_header(new PublicProfileHeader(profile)),
      m_tabs(publicProfileTabBar(profile, QStringLiteral("publicProfileTabs")))
{
    setObjectName(QStringLiteral("publicProfileBody"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("publicProfileContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, shellScrollBottomPadding(ViewInsets::of(this)));
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_tabs);
    m_pages = {buildPublicProfilePostsTab(profile.posts), buildPublicProfileBooksTab(profile.books),
               buildPublicProfileReviewsTab(profile)};
    for (QWidget *page : std::as_const(m_pages))
        column->addWidget(page);
    // The content is stretched to fill the view, so without this a short tab would be spread over
    // the spare height.
    column->addStretch();
    setWidget(content);
    // Has to follow `setWidget`, which switches the background fill on.
    content->setAutoFillBackground(false);

    // A copy of the bar stays at the top once the bar itself has scrolled
    // away; the mouse uses it, Tab reaches the bar in the page's flow.
    m_pinnedTabs = publicProfileTabBar(profile, QStringLiteral("publicProfilePinnedTabs"), viewport());
    m_pinnedTabs->setFocusPolicy(Qt::NoFocus);
    m_pinnedTabs->hide();

    connect(m_tabs, &QTabBar::currentChanged, this, &PublicProfileBody::setCurrentTab);
    connect(m_pinnedTabs, &QTabBar::currentChanged, this, &PublicProfileBody::setCurrentTab);
    connect(m_header, &PublicProfileHeader::tabRequested, this, &PublicProfileBody::setCurrentTab);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PublicProfileBody::placeTabBar);
    // Layout can move the bar while the scroll value stays the same, for instance when a bio wraps
    // onto more lines, and the scroll signal alone would miss that.
    m_tabs->installEventFilter(this);
    // Both bars already stand at tab 0 and send no signal for it, so this call is what hides the
    // other two pages.
    setCurrentTab(0);
}

bool PublicProfileBody::eventFilter(QObject *watched, QEvent *event)
{
    // The bar moves when the header above it is laid out.
    if (watched == m_tabs && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeTabBar();
    // The base class watches its content widget through this same filter to keep the scroll range
    // right, so its handler must still run.
    return QScrollArea::eventFilter(watched, event);
}

// The one place where tabs change, whether from either bar or a chip. Expects 0 to 2, since a page
// is shown only when its index equals `tab`.
void PublicProfileBody::setCurrentTab(int tab)
{
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == tab);
    for (QTabBar *bar : {m_tabs, m_pinnedTabs}) {
        // Setting a bar sends `currentChanged`, which calls this method again. After a click on
        // pinned tab 2 the bar in the content is moved to 2, and the nested call finds both bars
        // there and stops.
        if (bar->currentIndex() != tab)
            bar->setCurrentIndex(tab);
    }
    placeTabBar();
}

void PublicProfileBody::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeTabBar();
}

void PublicProfileBody::placeTabBar()
{
    // The bar's y is measured within the content, so subtracting the scroll gives its place in the
    // view. With the bar at 300, a scroll of 300 gives 0 and no copy; 301 gives -1 and the copy
    // appears.
    const bool scrolledAway = m_tabs->y() - verticalScrollBar()->value() < 0;
    // The copy is a child of the viewport, so it does not scroll, and no layout holds it; its
    // width has to be set again after each resize.
    m_pinnedTabs->setGeometry(0, 0, viewport()->width(), m_tabs->height());
    m_pinnedTabs->setVisible(scrolledAway);
    if (scrolledAway)
        m_pinnedTabs->raise();
}

PublicUserProfilePage::PublicUserProfilePage(int userId, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Profile"), parent), m_userId(userId)
{
    setObjectName(QStringLiteral("publicUserProfilePage"));
    // Opened directly (from a link, or by its address) the page still has a
    // way out: to the community, or to one's own profile for no profile.
    connect(appBar(), &KiruAppBar::backRequested, this, [this] {
        const AppRouter *router = AppRouter::of(this);
        if (router && router->canPop())
            appBack(this);
        else
            appGo(this, m_userId > 0 ? QStringLiteral("/community") : QStringLiteral("/profile"));
    });
    // Returns before the bloc and the status body exist, so both stay null; the reload key and the
    // follow button are not connected either, which is why `reload` and `render` can use them
    // unchecked.
    if (userId <= 0) {
        auto *missing = new EmptyView(QStringLiteral("This profile could not be found"));
        missing->setObjectName(QStringLiteral("publicProfileNotFound"));
        setBody(missing);
        return;
    }
    m_bloc = appServices().get<PublicUserProfileBloc>();
    m_status = new StatusBody(LoadingVariant::cards, [this] { reload(); });
    setBody(m_status);

    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &PublicUserProfilePage::reload);

    // Connected before the first load so that no change is missed. The direct `render` then draws
    // the state as it stands, whether or not the load has already reported one.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PublicUserProfilePage::render);
    reload();
    render();
}

void PublicUserProfilePage::showEvent(QShowEvent *event)
{
    AccountPageScaffold::showEvent(event);
    // Set after the base class's handler so that this value is the last one: the arrow shows even
    // when there is nothing to pop, a case the back handler covers.
    appBar()->setShowsBack(true);
}

PublicUserProfilePage::~PublicUserProfilePage()
{
    // A request still running holds on to the bloc, so dropping the page's pointer would not end
    // it. The pointer is null for an id of 0 or below.
    if (m_bloc)
        m_bloc->close();
}

void PublicUserProfilePage::reload()
{
    m_bloc->add(PublicUserProfileLoadRequested{m_userId});
}

// The bloc does not look at the session, so sign-in is checked here before the event is sent.
void PublicUserProfilePage::toggleFollow()
{
    const std::shared_ptr<AccountSession> session = appServices().get<AccountSession>();
    if (session && session->isSignedIn()) {
        m_bloc->add(PublicUserProfileToggleFollowRequested{});
        return;
    }
    openAuthedRoute(this, QStringLiteral("/users/%1").arg(m_userId));
}

void PublicUserProfilePage::render()
{
    const PublicUserProfileState &state = m_bloc->state();
    // The new status is stored before any return, so `previous` is the last one drawn. A reload
    // passes through Loading and so reaches the rebuild below; a toggle goes from Success to
    // Success.
    const PublicUserProfileStatus previous = std::exchange(m_shownStatus, state.status);
    switch (state.status) {
    case PublicUserProfileStatus::Initial:
    case PublicUserProfileStatus::Loading:
        m_status->showLoading();
        return;
    case PublicUserProfileStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load profile")));
        return;
    case PublicUserProfileStatus::Success:
        break;
    }
    if (!state.profile) {
        m_status->showEmpty(QStringLiteral("User not found"));
        return;
    }
    // A follow toggle changes only the button and the followers; the tab
    // shown and the scroll stay.
    if (previous == PublicUserProfileStatus::Success && m_body && m_status->view() == m_body) {
        // Runs twice for a toggle: once when it starts, with the button busy, and once with its
        // outcome.
        m_body->header()->setFollowState(*state.profile, state.followBusy);
        return;
    }
    // A fresh body opens on the posts tab at the top, so a reload resets both the tab and the
    // scroll.
    m_body = new PublicProfileBody(*state.profile);
    connect(m_body->header(), &PublicProfileHeader::followPressed, this, &PublicUserProfilePage::toggleFollow);
    m_status->showContent(m_body);
}

} // namespace kiru

#include "moc_public_user_profile_page.cpp"
