/*
 * Paints whatever blocks a subclass lays out as one shape filled with a moving gradient. Being
 * shown starts the frame subscription, each tick asks for a repaint, and the repaint computes the
 * blocks and the band's position afresh, so a resize needs no handling of its own. Hiding stops
 * the ticks.
 */
#include "core/widgets/feedback/shimmer_skeleton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_colors.h"

namespace kiru {

ShimmerSkeleton::ShimmerSkeleton(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ShimmerSkeleton::paintEvent(QPaintEvent *)
{
    const QList<SkeletonShape> blocks = shapes(size());
    if (blocks.isEmpty())
        return;
    // A gradient three widths wide slides from one width left of the view to
    // one width right of it; its highlight crosses the view diagonally.
    const qreal w = qMax(1, width());
    // With w = 400, dx runs from -400 at phase 0 through 0 at half a sweep towards 400; at dx = 0
    // the highlight, halfway along the gradient, is near the view's middle.
    const qreal dx = -w + 2 * w * sweepPhase(FrameTicker::instance().nowMs());
    QLinearGradient band(QPointF(dx - w, 0), QPointF(dx + 2 * w, height() / 2.0));
    const QColor base = AppColors::color(AppColors::kHairline);
    const QColor highlight = AppColors::color(AppColors::kPageBackground);
    band.setColorAt(0.0, base);
    band.setColorAt(0.35, base);
    band.setColorAt(0.5, highlight);
    band.setColorAt(0.65, base);
    band.setColorAt(1.0, base);

    QPainterPath silhouette;
    // Overlapping blocks stay solid; the default odd-even rule would leave a hole where two of
    // them cross.
    silhouette.setFillRule(Qt::WindingFill);
    for (const SkeletonShape &shape : blocks)
        silhouette.addRoundedRect(shape.rect, shape.radius, shape.radius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawPath(silhouette);
}

void ShimmerSkeleton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_frames.start(this, [this] { update(); });
}

void ShimmerSkeleton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_frames.stop();
}

} // namespace kiru

#include "moc_shimmer_skeleton.cpp"
