/*
 * Paints a checkable button as a sliding switch. A toggle runs m_knob, whose ticks write
 * m_position (0 off, 1 on) and ask for a repaint; paintEvent derives both the track colour and the
 * knob's place from that one number.
 */
#include "core/widgets/toggle_switch.h"

#include <QPainter>

#include "core/theme/app_colors.h"

namespace kiru {

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    m_knob.setDuration(140);
    m_knob.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_knob, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        m_knob.stop();
        // Starting from the current position lets a switch flipped in mid-slide turn back from
        // where the knob stands.
        m_knob.setStartValue(m_position);
        m_knob.setEndValue(on ? 1.0 : 0.0);
        if (isVisible()) {
            m_knob.start();
        } else {
            // A hidden switch takes its end position at once, so it doesn't slide when it is first
            // shown.
            m_position = on ? 1.0 : 0.0;
            update();
        }
    });
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    using namespace AppColors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    const QColor off = color(kHairline).darker(108);
    QColor fill = off;
    const auto position = static_cast<float>(m_position);
    fill.setRgbF(off.redF() + (color(kNavy).redF() - off.redF()) * position,
                 off.greenF() + (color(kNavy).greenF() - off.greenF()) * position,
                 off.blueF() + (color(kNavy).blueF() - off.blueF()) * position);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? fill : off);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 4;
    // At 44 by 26 the track is 42 by 20 and the knob 16, so x runs from 3 to 25, leaving a gap of
    // 2 at either end.
    const qreal x = track.left() + 2 + (track.width() - knob - 4) * m_position;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

} // namespace kiru

#include "moc_toggle_switch.cpp"
