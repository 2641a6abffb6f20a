#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace kiru {

// An on/off switch: a navy track with the knob at the right when on, a grey
// track when off. Checkable; toggled reports changes.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(44, 26); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation m_knob;
    qreal m_position = 0;
};

} // namespace kiru
