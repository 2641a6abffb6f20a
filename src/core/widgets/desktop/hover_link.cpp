#include "core/widgets/desktop/hover_link.h"

#include "core/theme/app_fonts.h"

namespace kiru {

HoverLink::HoverLink(const QString &label, const QColor &color, const QColor &hoverColor, qreal fontSize,
                     QWidget *parent)
    : QPushButton(label, parent), m_color(color), m_hoverColor(hoverColor), m_fontSize(fontSize)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setHovered(false);
}

void HoverLink::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    setHovered(true);
}

void HoverLink::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    setHovered(false);
}

void HoverLink::setHovered(bool hovered)
{
    m_hovered = hovered;
    // A rule on the link itself: the app's button look (white, bordered)
    // must not reach these plain text links.
    setStyleSheet(QStringLiteral("kiru--HoverLink { background: transparent; border: none; padding: 4px 6px;"
                                 " color: %1; font-size: %2; }")
                      .arg(textColor().name(QColor::HexArgb), AppFonts::cssSize(m_fontSize)));
}

} // namespace kiru

#include "moc_hover_link.cpp"
