/*
 * Lays out a narrow-window header as a utility bar above one row of buttons, and paints its white
 * ground and bottom line itself. Clicks on the logo, search and account buttons go straight to a
 * route through appGo. The three-line button instead opens a menu filled once from
 * featureMenuEntries(), whose actions navigate in the same way.
 */
#include "core/widgets/desktop/compact_desktop_header.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/brand_logo.h"
#include "core/widgets/desktop/header_nav_entries.h"
#include "core/widgets/desktop/website_utility_bar.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

// The tip doubles as the accessible name, because a button with just an icon has no text for a
// screen reader. The parent owns the returned button; the caller still has to place it in a layout
// and connect it.
QToolButton *iconButton(const QString &name, char16_t glyph, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(AppIcons::glyphIcon(glyph, 20, AppColors::color(AppColors::kNavy)));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

DesktopFeatureMenu::DesktopFeatureMenu(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("desktopFeatureMenu"));
    setIcon(AppIcons::glyphIcon(Glyph::kBars, 20, AppColors::color(AppColors::kNavy)));
    setIconSize(QSize(22, 22));
    setToolTip(QStringLiteral("All features"));
    setAccessibleName(QStringLiteral("All features"));
    setCursor(Qt::PointingHandCursor);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("featureMenu"));
    m_menu->setTitle(accessibleName());
    m_menu->setWindowTitle(accessibleName());
    setAccessiblePopup(this, m_menu);
    for (const HeaderNavEntry &entry : featureMenuEntries()) {
        QAction *action = m_menu->addAction(entry.label);
        // Copied so that the lambda holds its own string and doesn't depend on the loop's
        // reference when the action fires later.
        const QString route = entry.route;
        connect(action, &QAction::triggered, this, [this, route] { appGo(this, route); });
    }
    connect(this, &QToolButton::clicked, this, [this] {
        // The point (0, height()) is the button's bottom left corner, so the menu opens directly
        // below it. Focus moves in after popup(), once the menu is on screen.
        m_menu->popup(mapToGlobal(QPoint(0, height())));
        focusIntoMenu(m_menu);
    });
}

CompactDesktopHeader::CompactDesktopHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("compactDesktopHeader"));
    auto *column = new QVBoxLayout(this);
    // The 1 px bottom margin keeps child widgets off the line that paintEvent() draws there;
    // without it they would cover it.
    column->setContentsMargins(0, 0, 0, 1);
    column->setSpacing(0);
    column->addWidget(new WebsiteUtilityBar(this));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(Spacing::kSm, 6, Spacing::kSm, 6);
    row->setSpacing(Spacing::kXs);
    row->addWidget(new DesktopFeatureMenu(this));

    auto *logo = new QPushButton(this);
    logo->setObjectName(QStringLiteral("compactHeaderLogo"));
    logo->setAccessibleName(QStringLiteral("Kiru Books Logo"));
    logo->setCursor(Qt::PointingHandCursor);
    // The pixmap is made for the screen's pixel ratio, so its raw size can exceed its size in the
    // layout. At a ratio of 2, a 36 px high logo has 72 rows of pixels, and
    // deviceIndependentSize() brings the icon size back to 36.
    const QPixmap pixmap = kiruLogoPixmap(36, devicePixelRatioF());
    logo->setIcon(QIcon(pixmap));
    logo->setIconSize(pixmap.deviceIndependentSize().toSize());
    logo->setStyleSheet(
        QStringLiteral("QPushButton#compactHeaderLogo { background: transparent; border: none; padding: 0; }"));
    connect(logo, &QPushButton::clicked, this, [logo] { appGo(logo, QStringLiteral("/home")); });
    // Equal stretches on both sides centre the logo in the space the buttons leave, not in the
    // window: one button stands on its left and two on its right.
    row->addStretch(1);
    row->addWidget(logo);
    row->addStretch(1);

    QToolButton *search =
        iconButton(QStringLiteral("compactHeaderSearch"), Glyph::kSearch, QStringLiteral("Search books"), this);
    connect(search, &QToolButton::clicked, this, [search] { appGo(search, QStringLiteral("/books")); });
    row->addWidget(search);
    QToolButton *account =
        iconButton(QStringLiteral("compactHeaderAccount"), Glyph::kUserOutline, QStringLiteral("Account"), this);
    connect(account, &QToolButton::clicked, this, [account] { appGo(account, QStringLiteral("/profile")); });
    row->addWidget(account);
    column->addLayout(row);
}

void CompactDesktopHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn after the white fill, which would erase it. With a height of 90 the line is row 89,
    // the last one.
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppColors::color(AppColors::kHairline));
}

} // namespace kiru

#include "moc_compact_desktop_header.cpp"
