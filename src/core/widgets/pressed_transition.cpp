/*
 * Turns a button's press and release into an eased progress that each animation step stores and
 * announces, on which the followed button repaints.
 */
#include "core/widgets/pressed_transition.h"

#include <QAbstractButton>

namespace kiru {

PressedTransition::PressedTransition(int durationMs, QObject *parent) : QObject(parent)
{
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        Q_EMIT changed();
    });
}

void PressedTransition::follow(QAbstractButton *button)
{
    connect(button, &QAbstractButton::pressed, this, [this] { setPressed(true); });
    connect(button, &QAbstractButton::released, this, [this] { setPressed(false); });
    connect(this, &PressedTransition::changed, button, qOverload<>(&QWidget::update));
}

void PressedTransition::setPressed(bool pressed)
{
    // A repeated state returns early, so it does not restart a run already heading to that end.
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    m_animation.stop();
    // A new run starts from the progress reached so far: released at 0.4, it eases from 0.4 back
    // to 0 without a jump, again over the full duration.
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(pressed ? 1.0 : 0.0);
    m_animation.start();
}

QColor PressedTransition::mix(const QColor &from, const QColor &to, qreal t)
{
    const auto lerp = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

} // namespace kiru

#include "moc_pressed_transition.cpp"
