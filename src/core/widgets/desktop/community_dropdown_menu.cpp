/*
 * Builds a button that opens a menu of routes below itself and paints its own chevron. The
 * constructor fills the menu once from communityMenuEntries(), and a chosen action navigates
 * through appGo. The menu's visibility is the open state: toggleMenu() and paintEvent() both read
 * it through isOpen(), so no separate flag has to be kept in step.
 */
#include "core/widgets/desktop/community_dropdown_menu.h"

#include <QMenu>
#include <QPainter>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/desktop/header_nav_entries.h"
#include "core/widgets/desktop/nav_entry_style.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

CommunityDropdownMenu::CommunityDropdownMenu(QWidget *parent) : QPushButton(QStringLiteral("Community"), parent)
{
    setObjectName(QStringLiteral("communityMenuButton"));
    setCursor(Qt::PointingHandCursor);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("communityMenu"));
    m_menu->setTitle(text());
    m_menu->setWindowTitle(text());
    setAccessiblePopup(this, m_menu);
    const QColor navy = AppColors::color(AppColors::kNavy);
    for (const HeaderNavEntry &entry : communityMenuEntries()) {
        QAction *action = m_menu->addAction(AppIcons::glyphIcon(entry.glyph, 16, navy), entry.label);
        const QString route = entry.route;
        connect(action, &QAction::triggered, this, [this, route] { appGo(this, route); });
    }
    // The chevron depends on isOpen(), so showing or hiding the menu needs a repaint. aboutToHide
    // comes while the menu is still visible, but update() merely queues the paint, which then sees
    // the new state.
    connect(m_menu, &QMenu::aboutToShow, this, qOverload<>(&QWidget::update));
    connect(m_menu, &QMenu::aboutToHide, this, qOverload<>(&QWidget::update));
    connect(this, &QPushButton::clicked, this, &CommunityDropdownMenu::toggleMenu);
    setProperty("kiruActive", false);
    // Room on the right for the chevron.
    setStyleSheet(navEntriesStyleSheet(QStringLiteral("kiru--CommunityDropdownMenu"), 22));
}

bool CommunityDropdownMenu::isActive() const
{
    return isNavEntryActive(this);
}

bool CommunityDropdownMenu::isOpen() const
{
    return m_menu->isVisible();
}

void CommunityDropdownMenu::toggleMenu()
{
    if (isOpen()) {
        m_menu->close();
        return;
    }
    m_menu->popup(mapToGlobal(QPoint(0, height())));
    focusIntoMenu(m_menu);
}

void CommunityDropdownMenu::setActive(bool active)
{
    // The chevron's colour follows too.
    if (setNavEntryActive(this, active))
        update();
}

void CommunityDropdownMenu::paintEvent(QPaintEvent *event)
{
    // The base class paints first, as its background would otherwise cover the chevron.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QColor color = isActive() ? QColor(Qt::white) : AppColors::color(AppColors::kAmber);
    // The box starts 20 px from the right edge, leaving 9 px after the 11 px glyph. At a height of
    // 40 its top is (40 - 11) / 2.0 = 14.5.
    const QRectF box(width() - 20, (height() - 11) / 2.0, 11, 11);
    AppIcons::paintGlyph(painter, box, isOpen() ? Glyph::kChevronUp : Glyph::kChevronDown, color);
}

} // namespace kiru

#include "moc_community_dropdown_menu.cpp"
