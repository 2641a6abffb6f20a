/*
 * Shows one picture in a card dialog and lets the user zoom and pan it. The view's position is
 * held in m_zoom and m_pan alone; the wheel, mouse and key handlers change them through zoomTo,
 * panBy and resetView, which end in a repaint. Painting then works out the picture's rectangle
 * afresh from those two values. A new zoom also calls pictureBoxChanged, because the box size
 * depends on it, while a pan does not. showRentalScreenshot ties it together: it builds the
 * dialog, waits for it and disposes of it.
 */
#include "features/rentals/presentation/widgets/screenshot_viewer_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "core/platform/dialog_answer.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/widgets/frame_ticker.h"

namespace kiru {

namespace {

// A factor, not an increment: each wheel notch or key press multiplies or divides the zoom, so one
// step in and one step out cancel unless a limit cuts in.
constexpr qreal kViewerZoomStep = 1.25;
constexpr qreal kViewerDoubleClickZoom = 2.5;
constexpr int kViewerKeyPan = 40;

} // namespace

PanZoomImageView::PanZoomImageView(QWidget *parent) : NetworkPicture(parent)
{
    setObjectName(QStringLiteral("screenshotViewer"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Payment screenshot"));
    setAnimatesWhileLoading(true);
    setCursor(Qt::OpenHandCursor);
}

// Pan is left out because it moves the box without resizing it: a 900 x 600 view at zoom 2.5 gives
// 2250 x 1500.
QSizeF PanZoomImageView::pictureBoxSize(QSize viewSize) const
{
    return QSizeF(viewSize) * m_zoom;
}

// The pan is an offset of the box's centre from the view's centre, so a zero pan means centred at
// whatever zoom.
QRectF PanZoomImageView::pictureRect() const
{
    const QSizeF box = QSizeF(size()) * m_zoom;
    const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + m_pan;
    return QRectF(centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height());
}

// Half the overhang is the furthest the centre may move: a view 800 wide at zoom 2.5 allows 800 *
// 1.5 / 2 = 600 either way. At zoom 1 the limit is 0, which forces the picture back to the centre.
// The zoom must be at least 1, or qBound would get its bounds reversed.
void PanZoomImageView::clampPan()
{
    // The zoomed box never leaves a gap at an edge it could cover.
    const qreal maxX = width() * (m_zoom - 1) / 2;
    const qreal maxY = height() * (m_zoom - 1) / 2;
    m_pan.setX(qBound(-maxX, m_pan.x(), maxX));
    m_pan.setY(qBound(-maxY, m_pan.y(), maxY));
}

void PanZoomImageView::zoomTo(qreal zoom, QPointF anchor)
{
    const qreal next = qBound<qreal>(1, zoom, kMaxZoom);
    // Further steps at a zoom limit stop here, so they ask for no new picture box and no repaint.
    if (qFuzzyCompare(next, m_zoom))
        return;
    // The point under the anchor stays under it.
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QPointF fromCentre = anchor - centre - m_pan;
    // Example: view 800 wide, zoom 1, no pan, anchor x 600. fromCentre is 200, so going to 2.5
    // moves the pan by 200 - 500 = -300, and the point lands at 400 - 300 + 500 = 600 again. The
    // ratio needs the old zoom, so m_zoom changes only afterwards.
    m_pan += fromCentre - fromCentre * (next / m_zoom);
    m_zoom = next;
    // The clamp must see the new zoom. Near an edge it wins over the anchor, so the anchored point
    // can shift when zooming out.
    clampPan();
    pictureBoxChanged();
    update();
}

void PanZoomImageView::panBy(QPointF delta)
{
    m_pan += delta;
    clampPan();
    update();
}

void PanZoomImageView::resetView()
{
    // Zero lies within the limits at any zoom, so no clamp is needed.
    m_pan = QPointF();
    if (!qFuzzyCompare(m_zoom, 1.0)) {
        m_zoom = 1;
        pictureBoxChanged();
    }
    update();
}

void PanZoomImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), QColor(0x10, 0x14, 0x18));
    if (status() == RemoteImage::Status::loaded) {
        paintPicture(painter, pictureRect(), ImageFit::contain);
        return;
    }
    if (status() == RemoteImage::Status::loading) {
        paintSpinner(painter, QRectF(rect()).center(), 32, 3, AppColors::color(AppColors::kAmber),
                     FrameTicker::instance().nowMs());
        return;
    }
    const QRectF icon(width() / 2.0 - 16, height() / 2.0 - 16, 32, 32);
    AppIcons::paintShape(painter, icon, AppIcons::Shape::brokenImage, AppColors::color(AppColors::kGrey));
}

void PanZoomImageView::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 units for one notch of a common wheel; finer devices send less and get a
    // fractional power. Two notches, 240, multiply the zoom by 1.25 squared, about 1.56.
    const qreal steps = event->angleDelta().y() / 120.0;
    // A purely horizontal scroll has no vertical part and is left for the parent widget.
    if (qFuzzyIsNull(steps)) {
        event->ignore();
        return;
    }
    zoomTo(m_zoom * std::pow(kViewerZoomStep, steps), event->position());
    event->accept();
}

void PanZoomImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        NetworkPicture::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PanZoomImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        NetworkPicture::mouseMoveEvent(event);
        return;
    }
    // Each move pans by the distance since the last event, not since the press. Distance lost to
    // the clamp is not stored, so turning back at an edge moves the picture at once.
    panBy(event->position() - m_dragFrom);
    m_dragFrom = event->position();
    event->accept();
}

void PanZoomImageView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    event->accept();
}

void PanZoomImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_zoom > 1)
        resetView();
    else
        zoomTo(kViewerDoubleClickZoom, event->position());
    event->accept();
}

void PanZoomImageView::keyPressEvent(QKeyEvent *event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many layouts plus is Shift and the equals key, so this lets the user zoom in without
    // Shift.
    case Qt::Key_Equal:
        zoomTo(m_zoom * kViewerZoomStep, centre);
        break;
    case Qt::Key_Minus:
        zoomTo(m_zoom / kViewerZoomStep, centre);
        break;
    case Qt::Key_0:
        resetView();
        break;
    // The arrows move the view over the picture: Left pushes the picture right and uncovers its
    // left part.
    case Qt::Key_Left:
        panBy(QPointF(kViewerKeyPan, 0));
        break;
    case Qt::Key_Right:
        panBy(QPointF(-kViewerKeyPan, 0));
        break;
    case Qt::Key_Up:
        panBy(QPointF(0, kViewerKeyPan));
        break;
    case Qt::Key_Down:
        panBy(QPointF(0, -kViewerKeyPan));
        break;
    default:
        NetworkPicture::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PanZoomImageView::resizeEvent(QResizeEvent *event)
{
    NetworkPicture::resizeEvent(event);
    // The pan limits grow with the view's size, so a pan that was valid may lie outside them after
    // shrinking.
    clampPan();
}

ScreenshotViewerDialog::ScreenshotViewerDialog(QWidget *window, const QString &url)
    : CardDialog(window, QStringLiteral("Payment screenshot"),
                 QStringLiteral("Scroll or double-click to zoom, drag to move."), 960),
      m_view(new PanZoomImageView(card()))
{
    setObjectName(QStringLiteral("rentalScreenshotDialog"));
    // Follows the window between two bounds: a height of 800 gives 540, 400 gives 220 and 1200
    // gives 720.
    m_view->setMinimumHeight(qBound(220, window->height() - 260, 720));
    m_view->setPath(url);
    // The cast is unchecked and relies on the card's layout being a QVBoxLayout. The view goes in
    // just before the layout's last item and takes the spare height.
    auto *column = static_cast<QVBoxLayout *>(card()->layout());
    column->insertWidget(column->count() - 1, m_view, 1);
    auto *close = new QPushButton(QStringLiteral("Close"), card());
    close->setObjectName(QStringLiteral("rentalScreenshotClose"));
    close->setProperty("kiruVariant", QStringLiteral("text"));
    close->setCursor(Qt::PointingHandCursor);
    buttonRow()->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The zoom and arrow keys then work without a click on the picture first.
    m_view->setFocus();
}

QCoro::Task<> showRentalScreenshot(QWidget *context, QString url)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        co_return;
    // The dialog may be destroyed during the wait, for instance along with its window; QPointer
    // then turns null and deleteLater is skipped.
    QPointer<ScreenshotViewerDialog> dialog = new ScreenshotViewerDialog(window, url);
    co_await openAndAwait(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

} // namespace kiru

#include "moc_screenshot_viewer_dialog.cpp"
