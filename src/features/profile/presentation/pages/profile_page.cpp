/*
 * Shows either the account hub or the guest invitation, depending on the state of AuthBloc, and
 * keeps the unread counts on the bell and the menu rows. Auth changes go to renderBody(), which
 * builds a new body when the user object changes; count changes go to renderCounts(), which only
 * updates badges. Each new body ends with renderCounts(), because its row badges start at zero.
 * The entrance animation belongs to the page and is shared by the header and the rows of each hub
 * built.
 */
#include "features/profile/presentation/pages/profile_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/navigation/system_browser_bridge.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/badged_icon_button.h"
#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/brand/unread_count_badge.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/reduced_motion.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "features/profile/presentation/widgets/guest_profile.h"
#include "features/profile/presentation/widgets/profile_header.h"
#include "features/profile/presentation/widgets/profile_hub_menu.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr int kEntranceMs = 1100;
// Distance of the badge from both the right and the top edge of its row.
constexpr int kBadgeInset = 18;

// Returns a reference to one builder shared by the setter and every hub. As a local static it is
// created at the first call, so it can be set before a page exists.
std::function<QWidget *()> &blockedUsersPageBuilder()
{
    static std::function<QWidget *()> builder;
    return builder;
}

// A menu row that carries an unread count over its top right corner.
class CountedHubRow : public BrandHubMenuRow {
public:
    CountedHubRow(const HubRow &row, int index, QVariantAnimation *entrance, int count)
        : BrandHubMenuRow(row.title, row.subtitle, row.icon, index, entrance), m_badge(new UnreadCountBadge(count, 16))
    {
        m_badge->setParent(this);
        // The badge lies on top of the row; without this a click on it would not reach the row
        // underneath.
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        place();
    }

    UnreadCountBadge *badge() const { return m_badge; }

protected:
    // The badge is not in a layout and its position depends on the row's width, so it has to be
    // placed again at each resize.
    void resizeEvent(QResizeEvent *event) override
    {
        BrandHubMenuRow::resizeEvent(event);
        place();
    }

private:
    void place()
    {
        m_badge->resize(m_badge->sizeHint());
        // In a row 320 wide, a badge 20 wide goes to x = 320 - 18 - 20 = 282 and y = 18.
        m_badge->move(width() - kBadgeInset - m_badge->width(), kBadgeInset);
    }

    UnreadCountBadge *m_badge;
};

} // namespace

// Replaces the builder for hubs already open as well, since runRow() reads it at the tap.
void ProfilePage::setBlockedUsersPageBuilder(std::function<QWidget *()> builder)
{
    blockedUsersPageBuilder() = std::move(builder);
}

ProfilePage::ProfilePage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Profile"), parent), m_auth(appServices().get<AuthBloc>()),
      m_badge(appServices().get<UnreadBadgeCubit>()), m_enter(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("profilePage"));
    m_bell = new BadgedIconButton(Glyph::kBell, QStringLiteral("Notifications"));
    m_bell->setObjectName(QStringLiteral("profileNotificationsButton"));
    m_bell->setIcon(AppIcons::glyphIcon(Glyph::kBell, 22, Qt::white));
    m_bell->setAutoRaise(true);
    connect(m_bell, &QToolButton::clicked, this, [this] { openAuthedRoute(this, QStringLiteral("/notifications")); });
    appBar()->addAction(m_bell);

    // One entrance per page: rebuilding the body later does not replay it.
    m_enter->setStartValue(0.0);
    m_enter->setEndValue(1.0);
    m_enter->setDuration(kEntranceMs);
    // With system animations off, the clock is set straight to the end, so the value is 1.0 and
    // the hub is drawn in its final look.
    if (animationsDisabledBySystem())
        m_enter->setCurrentTime(kEntranceMs);
    else
        m_enter->start();

    connect(m_auth.get(), &StateHolder::stateChanged, this, &ProfilePage::renderBody);
    connect(m_badge.get(), &StateHolder::stateChanged, this, &ProfilePage::renderCounts);
    renderBody();
    renderCounts();
}

ProfilePage::~ProfilePage() = default;

void ProfilePage::renderBody()
{
    const AuthState &state = m_auth->state();
    // A user object left in a state that is not authenticated is ignored; the page then shows the
    // guest body.
    std::shared_ptr<const UserEntity> user = state.isAuthenticated() ? state.user : nullptr;
    // Users are compared by pointer, so a new UserEntity object rebuilds the hub even if its
    // contents are equal. m_bodyBuilt is needed for the first guest: m_shownUser starts as null,
    // equal to a guest's null user, and without the flag no body would be built.
    if (m_bodyBuilt && user == m_shownUser)
        return;
    // Read before setBody(), as buildHub() points m_scroll at the new list. The position is
    // carried over only from hub to hub: at 240 with updated user data it returns to 240, while
    // signing in starts at the top.
    const int scrolled = (m_scroll && user && m_shownUser) ? m_scroll->verticalScrollBar()->value() : 0;
    m_bodyBuilt = true;
    m_shownUser = user;
    setBody(user ? buildHub(*user) : buildGuest());
    if (m_scroll && scrolled > 0)
        m_scroll->verticalScrollBar()->setValue(scrolled);
    renderCounts();
}

// Updates the bell in either body. The row badges are QPointers, null for a guest or when no row
// carries that count, so they are checked first.
void ProfilePage::renderCounts()
{
    const UnreadCountsEntity &counts = m_badge->state().counts;
    m_bell->setCount(counts.notificationCount);
    if (m_notificationsBadge)
        m_notificationsBadge->setCount(counts.notificationCount);
    if (m_messagesBadge)
        m_messagesBadge->setCount(counts.messageCount);
}

QWidget *ProfilePage::buildGuest()
{
    // The guest body has no list to restore, so renderBody() must not find the old hub's scroll
    // area here.
    m_scroll = nullptr;
    return new GuestProfile({[this] { appGo(this, QStringLiteral("/login")); },
                             [this] { appPush(this, QStringLiteral("/privacy")); },
                             [this] { appPush(this, QStringLiteral("/terms")); }});
}

QWidget *ProfilePage::buildHub(const UserEntity &user)
{
    ScrollColumn list = makeScrollColumn(QMargins(20, 16, 20, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("profileHubScroll"));
    list.content->setObjectName(QStringLiteral("profileHub"));
    QVBoxLayout *column = list.column;

    column->addWidget(new ProfileHeader(user, m_enter));
    column->addSpacing(22);

    // Counts on across the sections and does not restart: sections of 3 and 2 rows get the indexes
    // 0 to 2 and 3 to 4, so no two rows share a place in the entrance.
    int nextIndex = 0;
    const QList<HubSection> sections = profileHubSections(user);
    for (int s = 0; s < sections.size(); ++s) {
        if (s > 0)
            column->addSpacing(18);
        column->addWidget(sectionTitle(sections[s].title));
        for (const HubRow &row : sections[s].rows) {
            column->addWidget(menuRow(row, nextIndex++));
            column->addSpacing(10);
        }
    }

    column->addSpacing(Spacing::k3xl);
    auto *logOut = new CustomButton(QStringLiteral("Log out"), true);
    logOut->setObjectName(QStringLiteral("profileLogOut"));
    connect(logOut, &QPushButton::clicked, this, &ProfilePage::logOut);
    column->addWidget(logOut);
    column->addSpacing(Spacing::kLg);
    column->addStretch();

    m_scroll = list.scroll;
    return list.scroll;
}

// A title followed by a thin line that takes the rest of the width. The line is a frame 1 high
// filled with its Window colour, hence the auto-fill flag.
QWidget *ProfilePage::sectionTitle(const QString &title)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("profileSectionTitle"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, Spacing::k2xs, 0, 10);
    row->setSpacing(10);
    auto *label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, playfairTitle(TextSize::kHeading, color(kNavy)));
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette hairline = line->palette();
    hairline.setColor(QPalette::Window, color(kHairline));
    line->setPalette(hairline);
    row->addWidget(label);
    row->addWidget(line, 1, Qt::AlignVCenter);
    return box;
}

QWidget *ProfilePage::menuRow(const HubRow &row, int index)
{
    BrandHubMenuRow *button = nullptr;
    if (row.count == HubCount::None) {
        button = new BrandHubMenuRow(row.title, row.subtitle, row.icon, index, m_enter);
    } else {
        // Starts at 0; the renderCounts() at the end of renderBody() puts in the real number.
        auto *counted = new CountedHubRow(row, index, m_enter, 0);
        (row.count == HubCount::Notifications ? m_notificationsBadge : m_messagesBadge) = counted->badge();
        button = counted;
    }
    // The row is captured by value: the list it comes from is a local of buildHub() and is gone by
    // the time of a click.
    connect(button, &QAbstractButton::clicked, this, [this, row] { runRow(row); });
    return button;
}

void ProfilePage::runRow(const HubRow &row)
{
    switch (row.action) {
    case HubAction::AuthedPush:
        openAuthedRoute(this, row.path);
        return;
    case HubAction::Push:
        appPush(this, row.path);
        return;
    case HubAction::Web:
        openBridgedWeb(this, row.path);
        return;
    case HubAction::UpdateCheck:
        runManualUpdateCheck(this);
        return;
    case HubAction::BlockedUsers:
        // Until a builder is set the std::function is empty, and a tap on this row does nothing.
        if (const auto &builder = blockedUsersPageBuilder())
            appPushPage(this, builder());
        return;
    }
}

void ProfilePage::logOut()
{
    // Not waiting for the sign-out: the sign-in page shows at once, and the
    // rest (the server's session, the token, the badge) follows the state.
    AppRouter *router = AppRouter::of(this);
    // The router was looked up before this event, so the step below does not depend on what the
    // sign-out does to the page. Without a router the sign-out still runs and only the move to
    // "/login" is skipped.
    m_auth->add(AuthLogoutRequested{});
    if (router)
        router->go(QStringLiteral("/login"));
}

} // namespace kiru

#include "moc_profile_page.cpp"
