/*
 * Shows the user's avatar and name as a button that opens a popup panel with identity, quick
 * actions and links. The panel is built on the first click, kept in m_panel and reused, so what it
 * shows of the user is fixed at that moment. Tiles and links leave through runAndClose, while
 * logOut asks for confirmation before it signs out. The unread count flows from the UnreadCounts
 * service through showMessageCount to the badge, on each opening and on each change. An event
 * filter on the panel and the Messages icon keeps the chevron and the badge's place up to date.
 */
#include "core/widgets/desktop/user_account_menu.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/session/account_session.h"
#include "core/session/unread_counts.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/unread_count_badge.h"
#include "core/widgets/brand/verification_mark.h"
#include "core/widgets/desktop/header_nav_entries.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/plain_tool_tip.h"

namespace kiru {

namespace {

constexpr int kNameMaxWidth = 110;
constexpr int kLinkListMaxHeight = 280;
// Used both to draw the tile icons and to find the glyph's corner in placeMessagesBadge, so the
// two stay in step.
constexpr int kQuickActionIconSize = 20;

// A round avatar: the picture, or the initial of the name.
KiruNetworkAvatar *avatarFor(const AccountSummary &user, qreal radius, const TextStyle &initialStyle, QWidget *parent)
{
    auto *avatar = new KiruNetworkAvatar(radius, parent);
    // A missing picture and an empty address are treated alike: both fall back to the initial.
    const QString picture = user.profileImage.value_or(QString());
    if (!picture.isEmpty()) {
        avatar->setUrl(picture);
    } else {
        auto *initial = new QLabel(UserAccountMenu::initialOf(user.fullName));
        initial->setObjectName(QStringLiteral("accountInitial"));
        initial->setTextFormat(Qt::PlainText);
        initial->setAlignment(Qt::AlignCenter);
        applyTextStyle(initial, initialStyle);
        avatar->setChild(initial);
    }
    // Pinned to its own size so that a layout can't stretch the circle.
    avatar->setFixedSize(avatar->sizeHint());
    return avatar;
}

// Names and e-mail addresses are user data, so labels take them as plain text and show any markup
// as typed.
QLabel *plainLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, style);
    return label;
}

} // namespace

// The user must not be null: it is dereferenced here without a check. The shared pointer keeps the
// summary alive for the panel, which reads it later, on first opening.
UserAccountMenu::UserAccountMenu(std::shared_ptr<const AccountSummary> user, QWidget *parent)
    : QPushButton(parent), m_user(std::move(user))
{
    setObjectName(QStringLiteral("userAccountMenu"));
    setAccessibleName(QStringLiteral("Account menu"));
    // The panel is built when first opened.
    setAccessiblePopup(this, nullptr);
    setCursor(Qt::PointingHandCursor);
    // Qt style sheets write "::" in a class name as "--". Naming the class also keeps the rule
    // from reaching the child labels.
    setStyleSheet(QStringLiteral("kiru--UserAccountMenu { background: transparent; border: none; padding: 0; }"));
    try {
        m_badge = appServices().get<UnreadCounts>();
    } catch (...) {
        // The menu still works; it shows no message count.
        logSwallowed(lcUi, "the account menu found no unread badge");
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kXs, Spacing::kXs, Spacing::kXs, Spacing::kXs);
    row->setSpacing(Spacing::kSm);
    // White with a navy initial: the faint default circle vanishes on the bar.
    KiruNetworkAvatar *avatar =
        avatarFor(*m_user, 14, bodyStyle(TextSize::kSmall, QFont::Bold, AppColors::color(AppColors::kNavy)), this);
    avatar->setObjectName(QStringLiteral("accountMenuAvatar"));
    avatar->setEmptyFill(Qt::white);
    row->addWidget(avatar);
    auto *name = plainLabel(QString(), bodyStyle(TextSize::kSmall, QFont::DemiBold, Qt::white), this);
    name->setObjectName(QStringLiteral("accountMenuName"));
    // The name is set after the label is styled, so the text is measured with the label's own
    // font. A name wider than 110 pixels ends in an ellipsis, and the tooltip carries it in full.
    name->setText(name->fontMetrics().elidedText(m_user->fullName, Qt::ElideRight, kNameMaxWidth));
    setPlainToolTip(name, m_user->fullName);
    row->addWidget(name);
    row->addSpacing(Spacing::kMd); // the chevron is painted here
    // A QPushButton sizes itself by its own text and icon and ignores a layout inside it. Without
    // this minimum the empty button could shrink and clip the avatar and name.
    setMinimumSize(row->sizeHint());

    connect(this, &QPushButton::clicked, this, &UserAccountMenu::togglePanel);
}

UserAccountMenu::~UserAccountMenu() = default;

QString UserAccountMenu::initialOf(const QString &fullName)
{
    const QString trimmed = fullName.trimmed();
    // " ada lovelace" gives "A"; an empty or blank name gives "U".
    return trimmed.isEmpty() ? QStringLiteral("U") : trimmed.left(1).toUpper();
}

bool UserAccountMenu::isOpen() const
{
    // False as well before the first opening, while there is no panel yet.
    return m_panel && m_panel->isVisible();
}

void UserAccountMenu::togglePanel()
{
    if (isOpen()) {
        m_panel->hide();
        return;
    }
    if (!m_panel)
        m_panel = buildPanel();
    // The badge is created with a count of 0, so the first opening depends on this call to show
    // the real one.
    showMessageCount();
    m_panel->adjustSize();
    // A popup is a window of its own and is placed in screen coordinates. Its top meets the
    // button's bottom edge, and its left edge is shifted from the button's by kPanelLeftShift.
    m_panel->move(mapToGlobal(QPoint(-kPanelLeftShift, height())));
    m_panel->show();
    focusIntoPopup(m_panel);
    update();
}

void UserAccountMenu::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // A 12 pixel square, 4 pixels in from the right edge and vertically centred: in a button 160
    // by 36 it starts at (144, 12). It must stay within the spacing reserved at the end of the
    // row, because child widgets paint over their parent.
    const QRectF box(width() - 16, (height() - 12) / 2.0, 12, 12);
    AppIcons::paintGlyph(painter, box, isOpen() ? Glyph::kChevronUp : Glyph::kChevronDown, Qt::white);
}

bool UserAccountMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Qt closes a popup by itself on a click outside it, without passing through togglePanel, so
    // the chevron is redrawn from the panel's own show and hide events.
    if (watched == m_panel && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
        update();
    if (watched == m_messagesIcon && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeMessagesBadge();
    return QPushButton::eventFilter(watched, event);
}

// togglePanel calls this once and keeps the result. The button is the panel's parent and deletes
// it. The sections appear from top to bottom in the order they are added here.
QFrame *UserAccountMenu::buildPanel()
{
    // A window of its own, but a child of this button: screen readers find
    // it (and its tiles and links) under the button while it is open.
    auto *panel = new AccessibleFrame(QAccessible::Dialog, this, Qt::Popup);
    panel->setObjectName(QStringLiteral("accountMenuPanel"));
    panel->setAccessibleName(accessibleName());
    // Replaces the null popup registered in the constructor, now that there is a panel to point
    // to.
    setAccessiblePopup(this, panel);
    panel->setFixedWidth(kPanelWidth);
    panel->setStyleSheet(QStringLiteral("QFrame#accountMenuPanel { background: white; border: 1px solid %1;"
                                        " border-radius: 8px; }")
                             .arg(AppColors::color(AppColors::kHairline).name()));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, Spacing::kMd, 0, Spacing::kSm);
    column->setSpacing(Spacing::kSm);
    column->addWidget(buildIdentity(panel));
    column->addWidget(buildQuickActions(panel));
    auto *divider = new QFrame(panel);
    divider->setProperty("kiruRole", QStringLiteral("divider"));
    column->addWidget(divider);
    column->addWidget(buildLinks(panel));
    // The chevron follows the panel's state.
    panel->installEventFilter(this);
    return panel;
}

QWidget *UserAccountMenu::buildIdentity(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(Spacing::kLg, 0, Spacing::kLg, 0);
    row->setSpacing(Spacing::kMd);
    row->addWidget(avatarFor(*m_user, 24, playfairTitle(TextSize::kTitle, AppColors::color(AppColors::kNavy)), block));
    auto *text = new QVBoxLayout;
    text->setSpacing(Spacing::k2xs);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(Spacing::kXs);
    auto *name = plainLabel(QString(), playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kInk)), block);
    name->setObjectName(QStringLiteral("accountPanelName"));
    // Name and e-mail are both cut at 200 pixels so that a long one can't push past the panel's
    // fixed width.
    name->setText(name->fontMetrics().elidedText(m_user->fullName, Qt::ElideRight, 200));
    nameRow->addWidget(name);
    if (m_user->isAuthor)
        nameRow->addWidget(new VerificationMark(QStringLiteral("author"), 14, block));
    // Takes up the spare width, so the mark stays right beside the name.
    nameRow->addStretch(1);
    text->addLayout(nameRow);
    auto *email =
        plainLabel(QString(), bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kSlate)), block);
    email->setObjectName(QStringLiteral("accountPanelEmail"));
    email->setText(email->fontMetrics().elidedText(m_user->email, Qt::ElideRight, 200));
    text->addWidget(email);
    row->addLayout(text, 1);
    return block;
}

QPushButton *UserAccountMenu::quickAction(QWidget *parent, const QString &label, char16_t glyph, bool danger)
{
    const QColor color = AppColors::color(danger ? AppColors::kErrorRed : AppColors::kNavy);
    auto *tile = new QPushButton(parent);
    // Spaces are dropped to make a usable object name: a label "My Books" would give
    // "accountActionMyBooks".
    tile->setObjectName(QStringLiteral("accountAction") + QString(label).remove(QLatin1Char(' ')));
    tile->setAccessibleName(label);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 8px;"
                                       " padding: 6px 0; }"
                                       "QPushButton:hover { background: %1; }")
                            .arg(AppColors::withOpacity(AppColors::kNavy, 0.06).name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(Spacing::kXs);
    auto *icon = new QLabel(tile);
    icon->setPixmap(AppIcons::glyphPixmap(glyph, kQuickActionIconSize, color));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(plainLabel(label, bodyStyle(11.5, QFont::DemiBold, color), tile), 0, Qt::AlignHCenter);
    // As with the menu button, the tile ignores its inner layout when sizing itself, so the
    // layout's height is set as the minimum.
    tile->setMinimumHeight(column->sizeHint().height());
    // The envelope glyph is what marks the Messages tile. A second tile with this glyph would take
    // over both pointers and leave the first badge without updates.
    if (glyph == Glyph::kEnvelope) {
        // A child of the tile, not of the icon, so it may rise above the icon.
        m_messagesBadge = new UnreadCountBadge(0, 14, tile);
        m_messagesBadge->setObjectName(QStringLiteral("accountMessagesBadge"));
        m_messagesIcon = icon;
        // The icon gets its final place when the panel is laid out, after this returns, so the
        // badge is placed again on each move or resize.
        icon->installEventFilter(this);
    }
    return tile;
}

QWidget *UserAccountMenu::buildQuickActions(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(Spacing::kSm, 0, Spacing::kSm, Spacing::kXs);
    row->setSpacing(Spacing::kXs);
    // This helper captures locals by reference and is used just within this function. The click
    // handler outlives it and therefore holds its own copy of the location.
    const auto addTile = [&](const char *label, char16_t glyph, const char *route) {
        QPushButton *tile = quickAction(block, QString::fromLatin1(label), glyph, false);
        const QString location = QString::fromLatin1(route);
        connect(tile, &QPushButton::clicked, this, [this, location] { runAndClose(location); });
        row->addWidget(tile, 1);
    };
    addTile("Dashboard", Glyph::kDashboard, "/dashboard");
    addTile("Profile", Glyph::kUser, "/profile");
    addTile("Messages", Glyph::kEnvelope, "/messages");
    // Built apart from the other tiles because it runs logOut instead of opening a route.
    QPushButton *logout = quickAction(block, QStringLiteral("Logout"), Glyph::kSignOut, true);
    connect(logout, &QPushButton::clicked, this, &UserAccountMenu::logOut);
    row->addWidget(logout, 1);
    if (m_badge) {
        // Connected once, since the panel is built once. Having this menu as the receiver ends the
        // connection when the menu is destroyed.
        connect(m_badge.get(), &UnreadCounts::changed, this, &UserAccountMenu::showMessageCount);
    }
    return block;
}

QWidget *UserAccountMenu::buildLinks(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("accountMenuLinks"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(Spacing::kSm, Spacing::kXs, Spacing::kSm, Spacing::kXs);
    column->setSpacing(0);
    const QColor navy = AppColors::color(AppColors::kNavy);
    // The sections depend on whether the user is an author and may list rental books. Both flags
    // are read here once, so a later change does not reach a panel already built.
    for (const HeaderNavSection &section : accountMenuSections(m_user->isAuthor, m_user->canListRentalBooks)) {
        auto *heading =
            plainLabel(section.label, bodyStyle(10.5, QFont::Bold, AppColors::color(AppColors::kGrey)), list);
        heading->setObjectName(QStringLiteral("accountSectionLabel"));
        heading->setContentsMargins(Spacing::kSm, 10, Spacing::kSm, Spacing::kXs);
        column->addWidget(heading);
        for (const HeaderNavEntry &link : section.links) {
            auto *row = new QPushButton(list);
            row->setObjectName(QStringLiteral("accountLinkRow"));
            row->setAccessibleName(link.label);
            row->setCursor(Qt::PointingHandCursor);
            row->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 6px;"
                                              " padding: 0; }"
                                              "QPushButton:hover { background: %1; }")
                                   .arg(AppColors::withOpacity(AppColors::kNavy, 0.06).name(QColor::HexArgb)));
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(Spacing::kSm, 7, Spacing::kSm, 7);
            line->setSpacing(10);
            auto *icon = new QLabel(row);
            icon->setPixmap(AppIcons::glyphPixmap(link.glyph, 15, navy));
            // Wider than the 15 pixel glyph and the same for each row, so the labels line up.
            icon->setFixedWidth(18);
            line->addWidget(icon);
            line->addWidget(plainLabel(link.label,
                                       bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kInk)),
                                       row),
                            1);
            auto *chevron = new QLabel(row);
            chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 10, AppColors::color(AppColors::kGrey)));
            line->addWidget(chevron);
            row->setMinimumHeight(line->sizeHint().height());
            const QString location = link.route;
            connect(row, &QPushButton::clicked, this, [this, location] { runAndClose(location); });
            column->addWidget(row);
        }
    }
    // The list was made without a parent; the scroll area takes ownership of it here. Its layout
    // is already filled, so the size hints below count all the rows.
    scroll->setWidget(list);
    // Equal minimum and maximum fix the height: links needing 200 pixels get 200, links needing
    // 500 get 280 and scroll.
    scroll->setMaximumHeight(std::min(kLinkListMaxHeight, list->sizeHint().height()));
    scroll->setMinimumHeight(std::min(kLinkListMaxHeight, list->sizeHint().height()));
    return scroll;
}

void UserAccountMenu::showMessageCount()
{
    // No badge exists until the panel has been built.
    if (!m_messagesBadge)
        return;
    // Without the unread service the count is 0. The order from here matters: the count changes
    // the label, the label changes the size, and the size decides the place.
    m_messagesBadge->setCount(m_badge ? m_badge->messageCount() : 0);
    m_messagesBadge->adjustSize();
    placeMessagesBadge();
    // An empty label means there is nothing to report, so the badge is hidden instead of drawn
    // blank.
    m_messagesBadge->setVisible(!m_messagesBadge->label().isEmpty());
}

void UserAccountMenu::placeMessagesBadge()
{
    if (!m_messagesBadge || !m_messagesIcon)
        return;
    // Centred on the top-right corner of the glyph, which the icon label
    // centres in its own box; the icon moves whenever the panel lays out.
    const QRect icon = m_messagesIcon->geometry();
    // The icon's geometry and the badge's position are both relative to the tile, so they can be
    // combined directly. An icon centred at (30, 16) puts the glyph's corner at (40, 6); a badge
    // of 16 by 14 would then start at (32, -1), and the lower bound of 0 moves it to (32, 0) so
    // the tile doesn't clip it.
    const QPoint corner(icon.center().x() + kQuickActionIconSize / 2, icon.center().y() - kQuickActionIconSize / 2);
    const QSize badge = m_messagesBadge->size();
    m_messagesBadge->move(qMax(0, corner.x() - badge.width() / 2), qMax(0, corner.y() - badge.height() / 2));
    m_messagesBadge->raise();
}

QCoro::Task<> UserAccountMenu::logOut()
{
    if (m_panel)
        m_panel->hide();
    // Logging out takes every page away: unsaved input is asked about first,
    // as on any other way out of a page.
    const QPointer<UserAccountMenu> self(this);
    // The coroutine is suspended while the question is open, and the menu may be destroyed in that
    // time. self is therefore tested first, and a refusal ends here with the user still signed in.
    const bool leave = co_await appConfirmLeaveAll(this);
    if (!self || !leave)
        co_return;
    try {
        appServices().get<AccountSession>()->signOut();
    } catch (...) {
        logSwallowed(lcAuth, "could not log out: the account menu found no sign-in state");
    }
}

void UserAccountMenu::runAndClose(const QString &location)
{
    // The popup is a separate window, so it is hidden before the page changes under it.
    if (m_panel)
        m_panel->hide();
    appGo(this, location);
}

} // namespace kiru

#include "moc_user_account_menu.cpp"
