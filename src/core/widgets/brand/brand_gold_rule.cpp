/*
 * Draws a short gradient rule whose width follows an entrance animation. Changes of the
 * controller's value ask for a repaint, and paintEvent() reads the width afresh through
 * currentWidth(). The widget keeps its full size throughout, so the layout around it does not move
 * while the rule grows.
 */
#include "core/widgets/brand/brand_gold_rule.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/widgets/motion_curves.h"

namespace kiru {

qreal controllerValue(const QVariantAnimation *controller)
{
    if (!controller)
        return 1.0;
    const QVariant value = controller->currentValue();
    // An animation that has not produced a value yet gives an invalid one; its start value stands
    // in.
    return value.isValid() ? value.toReal() : controller->startValue().toReal();
}

BrandGoldRule::BrandGoldRule(qreal width, QVariantAnimation *controller, QWidget *parent)
    : QWidget(parent), m_width(width), m_controller(controller)
{
    setFixedSize(sizeHint());
    if (controller)
        connect(controller, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

qreal BrandGoldRule::grownWidth(qreal width, qreal value)
{
    // A value of 0.475 lies halfway from 0.25 to 0.7, so 0.5 goes into the easing.
    return width * easeOutCubic(intervalOf(qBound<qreal>(0, value, 1), 0.25, 0.7));
}

qreal BrandGoldRule::currentWidth() const
{
    // The QPointer turns null when the controller is deleted, and the rule then counts as fully
    // grown.
    return m_controller ? grownWidth(m_width, controllerValue(m_controller)) : m_width;
}

QSize BrandGoldRule::sizeHint() const
{
    return QSize(qCeil(m_width), 3);
}

void BrandGoldRule::paintEvent(QPaintEvent *)
{
    const qreal w = currentWidth();
    if (w <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, w, 0);
    gradient.setColorAt(0, AppColors::color(AppColors::kAmber));
    gradient.setColorAt(1, AppColors::color(AppColors::kOrange));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(0, 0, w, 3), 2, 2);
}

} // namespace kiru

#include "moc_brand_gold_rule.cpp"
