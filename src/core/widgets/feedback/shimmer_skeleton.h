#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

#include "core/widgets/frame_ticker.h"

namespace kiru {

// One rounded block of a placeholder skeleton.
struct SkeletonShape {
    QRectF rect;
    qreal radius = 4;
    bool operator==(const SkeletonShape &) const = default;
};

// A grey placeholder in the shape of the content that is coming: the shapes
// are painted in #E6EAF0 and a lighter band (#F5F7FA) sweeps across them from
// left to right once every 1.5 s while the view is shown. Skeletons never
// scroll: what does not fit is cut off.
class ShimmerSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerSkeleton(QWidget *parent = nullptr);

    // The blocks for a view of this size, in its coordinates.
    virtual QList<SkeletonShape> shapes(QSize size) const = 0;

    // The sweep position (0 to 1) at a time on the frame clock.
    static qreal sweepPhase(qint64 nowMs) { return qreal(nowMs % kSweepMs) / kSweepMs; }
    static constexpr int kSweepMs = 1500;

    bool isAnimating() const { return m_frames.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    FrameSubscription m_frames;
};

} // namespace kiru
