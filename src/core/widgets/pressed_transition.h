#pragma once

#include <QColor>
#include <QVariantAnimation>

class QAbstractButton;

namespace kiru {

// The change between an element's resting and pressed looks: a progress
// from 0 (resting) to 1 (pressed) eased over a duration; the owner repaints
// on every step and mixes its colours with `mix`.
class PressedTransition : public QObject {
    Q_OBJECT
public:
    explicit PressedTransition(int durationMs, QObject *parent = nullptr);

    // Follows a button's pressed state and repaints it on every step.
    void follow(QAbstractButton *button);
    void setPressed(bool pressed);
    bool pressed() const { return m_pressed; }
    qreal progress() const { return m_progress; }

    static QColor mix(const QColor &from, const QColor &to, qreal t);

Q_SIGNALS:
    void changed();

private:
    QVariantAnimation m_animation;
    bool m_pressed = false;
    qreal m_progress = 0;
};

} // namespace kiru
