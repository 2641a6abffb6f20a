/*
 * Paints a count pill over a tool button's icon: setCount() stores the number and asks for a
 * repaint, and paintEvent() takes the label from badgeLabel() and stops after the plain button
 * when it is empty.
 */
#include "core/widgets/brand/badged_icon_button.h"

#include <QPainter>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/widgets/brand/unread_count_badge.h"

namespace kiru {

BadgedIconButton::BadgedIconButton(char16_t glyph, const QString &tooltip, QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("badgedIconButton"));
    setIcon(AppIcons::glyphIcon(glyph, 22, AppColors::color(AppColors::kNavy)));
    setIconSize(QSize(22, 22));
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
}

void BadgedIconButton::setCount(int count)
{
    m_count = count;
    update();
}

QString BadgedIconButton::badgeLabel() const
{
    return countBadgeLabel(m_count);
}

void BadgedIconButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    const QString label = badgeLabel();
    if (label.isEmpty())
        return;
    QPainter painter(this);
    const CountPill pill{label, 16, AppColors::color(AppColors::kErrorRed), Qt::white, QColor(), 0};
    const QSizeF s = pill.pillSize();
    // Over the icon's top right corner, kept inside the button.
    const qreal cx = qMin(width() / 2.0 + 11, width() - s.width() / 2);
    // The button is 40 wide, so the icon's right edge is at 20 + 11 = 31. A pill up to 18 wide is
    // centred there; one of 24 moves left to 28 so that it ends at the button's edge.
    pill.paint(painter, QPointF(cx, s.height() / 2 + 1));
}

} // namespace kiru

#include "moc_badged_icon_button.cpp"
