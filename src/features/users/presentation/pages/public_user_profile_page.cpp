#include "features/users/presentation/pages/public_user_profile_page.h"

#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "features/users/presentation/widgets/public_profile_header.h"
#include "features/users/presentation/widgets/public_profile_tabs.h"

namespace kiru {

PublicProfileBody::PublicProfileBody(const PublicUserProfileEntity &profile, QWidget *parent)
    : QScrollArea(parent), m_header(new PublicProfileHeader(profile)), m_tabs(new QTabBar(viewport())),
      m_tabSpace(new QWidget)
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
    column->addWidget(m_tabSpace);
    m_pages = {buildPublicProfilePostsTab(profile.posts), buildPublicProfileBooksTab(profile.books),
               buildPublicProfileReviewsTab(profile)};
    for (QWidget *page : std::as_const(m_pages))
        column->addWidget(page);
    column->addStretch();
    setWidget(content);
    content->setAutoFillBackground(false);

    m_tabs->setObjectName(QStringLiteral("publicProfileTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setAutoFillBackground(true);
    QPalette background = m_tabs->palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    m_tabs->setPalette(background);
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar#publicProfileTabs::tab { padding: 12px 8px; border: none; color: %1; "
                       "border-bottom: 2px solid transparent; font-weight: 600; }"
                       "QTabBar#publicProfileTabs::tab:selected { color: %2; border-bottom: 2px solid %2; }")
            .arg(AppColors::color(AppColors::kGrey).name(), AppColors::color(AppColors::kNavy).name()));
    m_tabs->addTab(QStringLiteral("Posts (%1)").arg(profile.postsCount));
    m_tabs->addTab(QStringLiteral("Books (%1)").arg(profile.booksCount));
    m_tabs->addTab(QStringLiteral("Reviews (%1)").arg(profile.reviewsCount));
    m_tabSpace->setFixedHeight(m_tabs->sizeHint().height());
    connect(m_tabs, &QTabBar::currentChanged, this, &PublicProfileBody::setCurrentTab);
    connect(m_header, &PublicProfileHeader::tabRequested, m_tabs, &QTabBar::setCurrentIndex);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PublicProfileBody::placeTabBar);
    // The place kept for the bar moves when the header is laid out.
    m_tabSpace->installEventFilter(this);
    // The bar lives on the viewport: Tab reaches it after the header.
    QWidget::setTabOrder(m_header->chips().last(), m_tabs);
    setCurrentTab(0);
}

bool PublicProfileBody::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabSpace && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeTabBar();
    return QScrollArea::eventFilter(watched, event);
}

void PublicProfileBody::setCurrentTab(int tab)
{
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == tab);
    if (m_tabs->currentIndex() != tab)
        m_tabs->setCurrentIndex(tab);
    placeTabBar();
}

void PublicProfileBody::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeTabBar();
}

void PublicProfileBody::placeTabBar()
{
    // In the content's flow until it reaches the top, then pinned there.
    const int inFlow = m_tabSpace->y() - verticalScrollBar()->value();
    m_tabs->setGeometry(0, std::max(0, inFlow), viewport()->width(), m_tabSpace->height());
    m_tabs->raise();
    m_tabs->show();
}

PublicUserProfilePage::PublicUserProfilePage(int userId, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Profile"), parent), m_userId(userId)
{
    setObjectName(QStringLiteral("publicUserProfilePage"));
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

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PublicUserProfilePage::render);
    reload();
    render();
}

PublicUserProfilePage::~PublicUserProfilePage()
{
    if (m_bloc)
        m_bloc->close();
}

void PublicUserProfilePage::reload()
{
    m_bloc->add(PublicUserProfileLoadRequested{m_userId});
}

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
        m_body->header()->setFollowState(*state.profile, state.followBusy);
        return;
    }
    m_body = new PublicProfileBody(*state.profile);
    connect(m_body->header(), &PublicProfileHeader::followPressed, this, &PublicUserProfilePage::toggleFollow);
    m_status->showContent(m_body);
}

} // namespace kiru
