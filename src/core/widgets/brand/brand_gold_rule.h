#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace kiru {

// The thin amber-to-orange rule under titles (3 high, radius 2). With an
// entrance controller it grows in from the left while the controller runs
// from 0.25 to 0.7; the owner starts and disposes the controller.
class BrandGoldRule : public QWidget {
    Q_OBJECT
public:
    explicit BrandGoldRule(qreal width = 44, QVariantAnimation *controller = nullptr, QWidget *parent = nullptr);

    // The drawn width for a controller value: width × easeOutCubic of the
    // value mapped from [0.25, 0.7] onto [0, 1].
    static qreal grownWidth(qreal width, qreal controllerValue);
    qreal currentWidth() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_width;
    QPointer<QVariantAnimation> m_controller;
};

// The value of an entrance controller (0 before it starts, its current value
// while it runs, 1 once it has finished); controllers run from 0 to 1.
qreal controllerValue(const QVariantAnimation *controller);

} // namespace kiru
