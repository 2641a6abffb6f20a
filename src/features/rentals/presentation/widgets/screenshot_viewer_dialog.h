#pragma once

#include <QPointF>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/card_dialog.h"
#include "core/widgets/images/network_picture.h"

namespace kiru {

// A picture fitted whole into the view that the user can zoom (wheel,
// double-click, + and -, 0 to fit again) and pan (drag, arrow keys) while
// zoomed. The picture is fetched again at the zoomed size, so it stays
// sharp up to its own resolution.
class PanZoomImageView : public NetworkPicture {
    Q_OBJECT
public:
    explicit PanZoomImageView(QWidget *parent = nullptr);

    static constexpr qreal kMaxZoom = 5;

    qreal zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    // Zooms keeping the point under `anchor` (view coordinates) in place.
    void zoomTo(qreal zoom, QPointF anchor);
    void panBy(QPointF delta);
    void resetView();

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QSizeF pictureBoxSize(QSize viewSize) const override;
    ImageFit pictureFit() const override { return ImageFit::contain; }

private:
    // Where the fitted picture stands at the current zoom and pan.
    QRectF pictureRect() const;
    void clampPan();

    qreal m_zoom = 1;
    QPointF m_pan;
    QPointF m_dragFrom;
    bool m_dragging = false;
};

// The payment screenshot of a rental request over the dimmed window.
class ScreenshotViewerDialog : public CardDialog {
    Q_OBJECT
public:
    ScreenshotViewerDialog(QWidget *window, const QString &url);

    PanZoomImageView *view() const { return m_view; }

private:
    PanZoomImageView *m_view;
};

// Opens the viewer and waits until it is closed.
QCoro::Task<> showRentalScreenshot(QWidget *context, QString url);

} // namespace kiru
