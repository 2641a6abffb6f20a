/*
 * Draws the kit's spinner at a phase taken from the shared clock, so the widget keeps no animation
 * state of its own. Showing it starts a subscription that asks for a repaint on each frame, and
 * hiding it stops that.
 */
#include "core/widgets/forms/small_spinner.h"

#include <QPainter>

#include "core/widgets/images/image_painting.h"

namespace kiru {

SmallSpinner::SmallSpinner(int diameter, qreal strokeWidth, const QColor &color, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_stroke(strokeWidth), m_color(color)
{
    setFixedSize(diameter, diameter);
    // Clicks go through to whatever lies under the spinner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Loading"));
}

void SmallSpinner::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void SmallSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_frames.start(this, [this] { update(); });
}

void SmallSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_frames.stop();
}

void SmallSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSpinner(painter, QRectF(rect()).center(), m_diameter - m_stroke, m_stroke, m_color,
                 FrameTicker::instance().nowMs());
}

} // namespace kiru
