/*
 * Draws three quarters of a ring and turns it by a timer that showEvent starts and hideEvent
 * stops. The angle is kept across a hide, so the arc resumes where it stood.
 */
#include "core/widgets/circular_progress.h"

#include <QPainter>
#include <cmath>

#include "core/theme/app_colors.h"

namespace kiru {

CircularProgress::CircularProgress(qreal diameter, qreal stroke, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_stroke(stroke), m_color(AppColors::color(AppColors::kNavy))
{
    setAccessibleName(QStringLiteral("Loading"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_turn.setInterval(16);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        // Six degrees every 16 ms makes 60 steps a turn, a little under a second. The angle stays
        // below 360 and is negated when drawn, which turns the arc clockwise.
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void CircularProgress::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize CircularProgress::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_diameter));
    return {side, side};
}

void CircularProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Half the pen falls outside the line it follows: a stroke of 4 in a diameter of 36 needs a
    // box from 2 to 34 to stay uncut.
    const qreal inset = m_stroke / 2;
    const QRectF box = QRectF(0, 0, m_diameter, m_diameter).adjusted(inset, inset, -inset, -inset);
    // Qt counts angles in sixteenths of a degree, anticlockwise.
    painter.drawArc(box, -m_angle * 16, 270 * 16);
}

void CircularProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_turn.start();
}

void CircularProgress::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_turn.stop();
}

} // namespace kiru

#include "moc_circular_progress.cpp"
