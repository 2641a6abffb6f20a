/*
 * Builds the header of the wide layout and keeps it in step with the router and the sign-in state.
 * The constructor makes the bars first, because the two sync methods use the entries, the
 * community menu and the sign-in row created there. From then on the router's locationChanged runs
 * syncActiveEntry and the session's changed runs syncSignInArea. A click on an entry just asks for
 * a route; the highlight follows from the location the router reports. centredBarContent is shared
 * with the footer, so both line up at the same maximum width.
 */
#include "core/widgets/desktop/website_desktop_header.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/route_state.h"
#include "core/navigation/shell_navigation.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/brand_logo.h"
#include "core/widgets/desktop/community_dropdown_menu.h"
#include "core/widgets/desktop/header_nav_entries.h"
#include "core/widgets/desktop/header_search_bar.h"
#include "core/widgets/desktop/nav_entry_style.h"
#include "core/widgets/desktop/user_account_menu.h"
#include "core/widgets/desktop/website_utility_bar.h"
#include "core/widgets/horizontal_scroll_row.h"

namespace kiru {

namespace {

constexpr int kMaxContentWidth = 1320;
// Used twice: the constructor reserves this height below the bars, and paintEvent draws the shadow
// into it.
constexpr int kShadowHeight = 4;

// A bar with a solid background colour.
class SolidBar : public QWidget {
public:
    SolidBar(QRgb colour, const QString &name, QWidget *parent) : QWidget(parent), m_colour(colour)
    {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::color(m_colour)); }

private:
    QRgb m_colour;
};

// Makes the logo's look only; the caller connects the click, since that needs the shell.
QPushButton *logoButton(QWidget *parent)
{
    auto *logo = new QPushButton(parent);
    logo->setObjectName(QStringLiteral("headerLogo"));
    logo->setAccessibleName(QStringLiteral("Kiru Books Logo"));
    logo->setCursor(Qt::PointingHandCursor);
    logo->setFlat(true);
    const QPixmap pixmap = kiruLogoPixmap(44, parent->devicePixelRatioF());
    logo->setIcon(QIcon(pixmap));
    logo->setIconSize(pixmap.deviceIndependentSize().toSize());
    logo->setStyleSheet(
        QStringLiteral("QPushButton#headerLogo { background: transparent; border: none; padding: 0; }"));
    return logo;
}

} // namespace

// The bar must not have a layout yet, as this installs one and a widget can hold only one. The
// returned content has none, so the caller adds its own. The content grows with the bar up to its
// maximum, and the layout centres it beyond that: a bar 1920 wide leaves 300 on each side of 1320,
// while a bar 1000 wide is filled.
QWidget *centredBarContent(QWidget *bar, int verticalMargin)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    row->setSpacing(0);
    auto *content = new QWidget(bar);
    content->setMaximumWidth(kMaxContentWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(content);
    return content;
}

// Keeps a reference to the shell, which therefore has to outlive the header.
WebsiteDesktopHeader::WebsiteDesktopHeader(ShellNavigation &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("websiteDesktopHeader"));
    // The lookup may throw. Any exception leaves m_session null, a state that the connection below
    // and syncSignInArea both test for.
    try {
        m_session = appServices().get<AccountSession>();
    } catch (...) {
        // Without a sign-in state the header shows the signed-out links.
        logSwallowed(lcUi, "the header found no sign-in state");
    }
    auto *column = new QVBoxLayout(this);
    // The bottom margin keeps the bars off the strip where the shadow is painted; child widgets
    // are drawn over their parent and would hide it.
    column->setContentsMargins(0, 0, 0, kShadowHeight);
    column->setSpacing(0);
    column->addWidget(new WebsiteUtilityBar(this));
    column->addWidget(buildMiddleBar());
    column->addWidget(buildNavBar());

    connect(&m_shell.router(), &AppRouter::locationChanged, this, &WebsiteDesktopHeader::syncActiveEntry);
    if (m_session)
        connect(m_session.get(), &AccountSession::changed, this, &WebsiteDesktopHeader::syncSignInArea);
    // The signals report later changes only, so the starting state is read here once, after the
    // bars exist.
    syncActiveEntry();
    syncSignInArea();
}

WebsiteDesktopHeader::~WebsiteDesktopHeader() = default;

// Three sections share the width with stretches 1, 2 and 1. The equal outer sections keep the
// search bar in the middle although the logo and the sell button differ in width: of 1200 pixels
// to share, they get 300, 600 and 300, as long as the contents fit.
QWidget *WebsiteDesktopHeader::buildMiddleBar()
{
    auto *bar = new SolidBar(AppColors::kSurface, QStringLiteral("headerBrandBar"), this);
    QWidget *content = centredBarContent(bar, 12);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(Spacing::kLg, 0, Spacing::kLg, 0);
    row->setSpacing(Spacing::kLg);

    QPushButton *logo = logoButton(content);
    connect(logo, &QPushButton::clicked, this, [this, logo] {
        m_shell.goBranch(0);
        appGo(logo, QStringLiteral("/home"));
    });
    auto *left = new QHBoxLayout;
    left->addWidget(logo);
    left->addStretch(1);
    row->addLayout(left, 1);

    auto *centre = new QHBoxLayout;
    auto *search = new HeaderSearchBar(content);
    centre->addWidget(search, 1);
    row->addLayout(centre, 2);

    auto *sell = new QPushButton(QStringLiteral("Sell Your Book"), content);
    sell->setObjectName(QStringLiteral("sellYourBookButton"));
    sell->setProperty("kiruVariant", QStringLiteral("primary"));
    sell->setCursor(Qt::PointingHandCursor);
    sell->setIcon(AppIcons::glyphIcon(Glyph::kPlusCircle, 16, Qt::white));
    connect(sell, &QPushButton::clicked, this, [sell] { openAuthedRoute(sell, QStringLiteral("/books/sell")); });
    auto *right = new QHBoxLayout;
    right->addStretch(1);
    right->addWidget(sell);
    row->addLayout(right, 1);
    return bar;
}

// Puts the entries into a scrolling row and leaves the sign-in area outside it, so that area does
// not scroll away. The row's height comes from the entries' size hint, so it is fixed only after
// the entries and the community menu have been added.
QWidget *WebsiteDesktopHeader::buildNavBar()
{
    auto *bar = new SolidBar(AppColors::kNavy, QStringLiteral("headerNavBar"), this);
    QWidget *content = centredBarContent(bar);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(Spacing::kSm, 0, Spacing::kLg, 0);
    row->setSpacing(Spacing::kSm);

    // On narrow windows the entries run on past the sign-in area: the row
    // shows it and scrolls with the wheel and the keyboard focus.
    auto *scroll = new HorizontalScrollRow(AppColors::color(AppColors::kNavy), content);
    scroll->setObjectName(QStringLiteral("headerNavRow"));
    QWidget *entries = scroll->content();
    // Set before the entries are made, so each takes its look as it is made.
    entries->setStyleSheet(navEntriesStyleSheet());
    auto *entryRow = new QHBoxLayout(entries);
    entryRow->setContentsMargins(0, 0, 0, 0);
    entryRow->setSpacing(0);
    for (const HeaderNavEntry &entry : headerNavEntries()) {
        auto *button = new QPushButton(entry.label, entries);
        button->setObjectName(QStringLiteral("navEntry"));
        // Each entry starts inactive; syncActiveEntry sets the real state at the end of the
        // constructor.
        button->setProperty("kiruActive", false);
        button->setCursor(Qt::PointingHandCursor);
        const QString route = entry.route;
        connect(button, &QPushButton::clicked, this, [this, route] { openEntry(route); });
        entryRow->addWidget(button);
        // The route is kept beside its button: syncActiveEntry compares it with the current path,
        // and navEntry searches the same list. The community menu is not in this list and is
        // handled separately.
        m_entries.append({entry.route, button});
    }
    m_community = new CommunityDropdownMenu(entries);
    entryRow->addWidget(m_community);
    entryRow->addStretch(1);
    row->addWidget(scroll, 1);

    // Stays empty here; syncSignInArea fills it and later swaps its content.
    m_signInRow = new QHBoxLayout;
    m_signInRow->setContentsMargins(0, 6, 0, 6);
    row->addLayout(m_signInRow);
    // The bar is as tall as its entries.
    scroll->setFixedHeight(entries->sizeHint().height());
    return bar;
}

// Compares the exact button text and returns the first match, or null when no entry has that
// label, so callers have to test the result.
QPushButton *WebsiteDesktopHeader::navEntry(const QString &label) const
{
    for (const auto &[route, button] : m_entries) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

void WebsiteDesktopHeader::openEntry(const QString &route)
{
    // Going to the entry's route selects the shell branch it lies on.
    // Selecting the branch first would show the branch's top page, or on a
    // first visit build it and load its lists, only for the route to replace
    // it (and would ask a page with unsaved input twice whether to leave).
    appGo(this, route);
}

// Without a current route the path is empty, and every entry and the community menu are then shown
// as inactive.
void WebsiteDesktopHeader::syncActiveEntry()
{
    const RouteState *state = m_shell.router().currentState();
    const QString path = state ? state->path() : QString();
    for (const auto &[route, button] : m_entries)
        setNavEntryActive(button, !path.isEmpty() && isHeaderEntryActive(route, path));
    m_community->setActive(!path.isEmpty() && isCommunityPath(path));
}

// Shows the account menu or the sign-in buttons, and rebuilds the area only when the account
// object has changed. A missing session counts as signed out.
void WebsiteDesktopHeader::syncSignInArea()
{
    std::shared_ptr<const AccountSummary> account = m_session ? m_session->account() : nullptr;
    const bool signedIn = account != nullptr;
    // Taken before the account is moved into the menu below, which leaves the local pointer empty.
    // The address serves only for comparison and is never dereferenced.
    const void *user = account.get();
    // m_signInShown means that the sign-in buttons are on show, hence the negation. Signed out
    // twice in a row, signedIn is false, m_signInShown is true and both addresses are null, so
    // nothing is rebuilt. On the first call there is no area yet and the test fails. Accounts are
    // compared by address, so a new object for the same user does rebuild the menu.
    if (m_signInArea && signedIn == !m_signInShown && user == m_shownUser)
        return;
    m_shownUser = user;
    m_signInShown = !signedIn;
    // Deletion waits for the event loop, so a handler of the old area that set off this change can
    // still return. m_accountMenu is a QPointer and becomes null by itself once the old menu is
    // destroyed.
    if (m_signInArea)
        m_signInArea->deleteLater();
    if (signedIn) {
        m_accountMenu = new UserAccountMenu(std::move(account));
        m_signInArea = m_accountMenu;
    } else {
        auto *area = new QWidget;
        auto *buttons = new QHBoxLayout(area);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(Spacing::kSm);
        auto *signIn = new QPushButton(QStringLiteral("Sign In"), area);
        signIn->setObjectName(QStringLiteral("headerSignIn"));
        signIn->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: white;"
                                             " border: 1px solid white; border-radius: 6px; padding: 6px 14px; }"
                                             "QPushButton:hover { background: rgba(255, 255, 255, 30); }"));
        auto *signUp = new QPushButton(QStringLiteral("Sign Up"), area);
        signUp->setObjectName(QStringLiteral("headerSignUp"));
        signUp->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid white;"
                                             " border-radius: 6px; padding: 6px 14px; font-weight: 700; }")
                                  .arg(AppColors::color(AppColors::kNavy).name()));
        for (QPushButton *button : {signIn, signUp}) {
            button->setCursor(Qt::PointingHandCursor);
            buttons->addWidget(button);
        }
        connect(signIn, &QPushButton::clicked, this, [signIn] { appGo(signIn, QStringLiteral("/login")); });
        connect(signUp, &QPushButton::clicked, this, [signUp] { appGo(signUp, QStringLiteral("/register")); });
        m_signInArea = area;
    }
    // Both kinds of area are created without a parent; adding them to the row gives them the bar's
    // content widget as parent, which then owns them.
    m_signInRow->addWidget(m_signInArea);
}

// Paints only the strip below the bars, fading downwards from faint ink to nothing. With a height
// of 150 the strip starts at y = 146.
void WebsiteDesktopHeader::paintEvent(QPaintEvent *)
{
    // The light shadow the header casts onto the page.
    QPainter painter(this);
    const QRect shadow(0, height() - kShadowHeight, width(), kShadowHeight);
    QLinearGradient gradient(shadow.topLeft(), shadow.bottomLeft());
    gradient.setColorAt(0, AppColors::withOpacity(AppColors::kInk, 0.12));
    gradient.setColorAt(1, Qt::transparent);
    painter.fillRect(shadow, gradient);
}

} // namespace kiru

#include "moc_website_desktop_header.cpp"
