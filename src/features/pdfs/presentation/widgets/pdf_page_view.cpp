/*
 * Shows one page of a borrowed document at a chosen zoom, and turns wheel and drag input into
 * panning or requests for another page. Scale, pan limits and page position are worked out afresh
 * from the view size, zoom and page at each use; only the last picture is cached. Movement goes
 * through panBy, which clamps it and returns the overshoot that the wheel gathers towards a turn.
 * The view never changes page itself: the receiver of turnRequested calls setPage, and must do so
 * during the signal for a page reached backwards by wheel to open at its end.
 */
#include "features/pdfs/presentation/widgets/pdf_page_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "features/pdfs/presentation/widgets/pdf_backend.h"

namespace kiru {

namespace {

constexpr int kPdfPageMargin = 16;
// A wheel notch (120 eighths of a degree) moves a zoomed page 60 pixels.
constexpr qreal kWheelPixelsPerUnit = 0.5;
// Scrolled this far past the page's edge, the page turns: one notch of a
// wheel, or a deliberate stroke on a touchpad.
constexpr qreal kWheelTurnDistance = 60;
constexpr qreal kTouchpadTurnDistance = 120;
// Wheel events further apart than this start a new gesture.
constexpr qint64 kWheelGestureGapMs = 400;
// A drawn page stays within this many device pixels along its longer side.
constexpr qreal kPdfMaxRenderedSide = 4096;

} // namespace

PdfPageView::PdfPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pdfPageView"));
    // Qt then leaves the background unpainted, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // This is a copy: later zooming changes only m_zoom and emits zoomChanged, and nothing in this
    // class writes it back to the shared value.
    m_zoom = sessionZoom();
}

PdfZoom &PdfPageView::sessionZoom()
{
    static PdfZoom zoom;
    return zoom;
}

void PdfPageView::setDocument(PdfDocumentBackend *document)
{
    m_document = document;
    m_page = 0;
    m_rendered = QImage();
    // Without this, page 0 of the new document could match the cached page 0 of the old one at the
    // same size.
    m_renderedPage = -1;
    m_pan = {};
    update();
}

void PdfPageView::setPage(int page)
{
    if (page == m_page)
        return;
    // Set before maxPan is called, since that measures the current page.
    m_page = page;
    // A page reached by scrolling back is read from its end.
    m_pan = m_showEndNext ? QPointF(0, maxPan().y()) : QPointF();
    m_showEndNext = false;
    m_turnDistance = 0;
    update();
}

QSizeF PdfPageView::room() const
{
    return QSizeF(size().shrunkBy(QMargins(kPdfPageMargin, kPdfPageMargin, kPdfPageMargin, kPdfPageMargin)));
}

// Logical pixels per point, or 0 when there is no valid page or no space. A 612 x 792 page in an
// 832 x 632 view has 800 x 600 of room: its width fits at about 1.31, the whole page at about
// 0.76.
qreal PdfPageView::fitScale(bool width) const
{
    if (!m_document || m_page < 0 || m_page >= m_document->pageCount())
        return 0;
    const QSizeF points = m_document->pagePointSize(m_page);
    const QSizeF space = room();
    if (points.isEmpty() || space.isEmpty())
        return 0;
    const qreal across = space.width() / points.width();
    return width ? across : std::min(across, space.height() / points.height());
}

qreal PdfPageView::scale() const
{
    qreal wanted = 0;
    switch (m_zoom.mode) {
    case PdfZoom::Mode::fitPage:
        wanted = fitScale(false);
        break;
    case PdfZoom::Mode::fitWidth:
        wanted = fitScale(true);
        break;
    case PdfZoom::Mode::custom:
        // A custom scale never goes below the whole-page fit, so enlarging the window can enlarge
        // the page too.
        wanted = std::max(m_zoom.scale, fitScale(false));
        break;
    }
    if (!m_document || m_page < 0 || m_page >= m_document->pageCount())
        return wanted;
    const QSizeF points = m_document->pagePointSize(m_page);
    const qreal longest = std::max(points.width(), points.height()) * devicePixelRatioF();
    // The cap counts device pixels: a page 792 points long on a screen of ratio 2 stops at 4096 /
    // 1584, about 2.59.
    return longest > 0 ? std::min(wanted, kPdfMaxRenderedSide / longest) : wanted;
}

// The result is in logical pixels; renderedPage applies the device pixel ratio.
QSize PdfPageView::pageSizeInPixels() const
{
    const qreal factor = scale();
    if (factor <= 0)
        return {};
    return (m_document->pagePointSize(m_page) * factor).toSize();
}

QPointF PdfPageView::maxPan() const
{
    const QSize page = pageSizeInPixels();
    const QSizeF space = room();
    return {std::max<qreal>(0, page.width() - space.width()), std::max<qreal>(0, page.height() - space.height())};
}

// Each axis is centred when it fits and follows the pan otherwise. A page 1000 wide in a view 832
// wide can pan by 200: x runs from 16 to -184, where the right edge sits 16 pixels inside the
// view.
QRectF PdfPageView::pageRect() const
{
    const QSizeF page(pageSizeInPixels());
    const QSizeF space = room();
    const qreal x = page.width() <= space.width() ? (width() - page.width()) / 2.0 : kPdfPageMargin - m_pan.x();
    const qreal y = page.height() <= space.height() ? (height() - page.height()) / 2.0 : kPdfPageMargin - m_pan.y();
    return {QPointF(x, y), page};
}

// With a limit of 200, a pan of 180 and a delta of 60, the page moves 20 and 40 is returned. An
// empty delta just pulls the pan back within limits that have changed.
QPointF PdfPageView::panBy(QPointF delta)
{
    const QPointF limit = maxPan();
    const QPointF wanted = m_pan + delta;
    const QPointF reached(std::clamp(wanted.x(), 0.0, limit.x()), std::clamp(wanted.y(), 0.0, limit.y()));
    if (reached != m_pan) {
        m_pan = reached;
        update();
    }
    return wanted - reached;
}

void PdfPageView::setZoom(const PdfZoom &zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    panBy({});
    update();
    Q_EMIT zoomChanged();
}

void PdfPageView::zoomTo(qreal target, QPointF anchor)
{
    const qreal before = scale();
    if (before <= 0)
        return;
    const QRectF page = pageRect();
    // The point of the page under the anchor stays there.
    const QPointF onPage = (anchor - page.topLeft()) / before;
    const qreal whole = fitScale(false);
    PdfZoom zoom;
    // At or just above the whole-page scale the zoom becomes fitPage, so the page follows later
    // resizes. The small tolerance absorbs rounding after several steps.
    if (target > whole * 1.001) {
        zoom.mode = PdfZoom::Mode::custom;
        zoom.scale = target;
    }
    m_zoom = zoom;
    const qreal after = scale();
    const QPointF topLeft = anchor - onPage * after;
    // Inverts the position formula of pageRect. With scale 1, the page's left edge at -84 and the
    // anchor at 316, the anchor lies 400 into the page; at 1.25 the edge moves to -184 and the pan
    // goes from 100 to 200, if the limit allows.
    m_pan = QPointF(kPdfPageMargin, kPdfPageMargin) - topLeft;
    panBy({});
    update();
    Q_EMIT zoomChanged();
}

void PdfPageView::zoomIn()
{
    zoomTo(scale() * kZoomStep, rect().center());
}

void PdfPageView::zoomOut()
{
    zoomTo(scale() / kZoomStep, rect().center());
}

QImage PdfPageView::renderedPage()
{
    const QSize logical = pageSizeInPixels();
    if (logical.isEmpty())
        return {};
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(logical) * ratio).toSize();
    // The size is compared in device pixels, so a zoom, a resize or a move to a screen of another
    // ratio redraws. The cache only holds if the backend returns exactly the size asked for.
    if (m_renderedPage != m_page || m_rendered.size() != pixels) {
        // The picture of the page before is let go first: one page at a time.
        m_rendered = QImage();
        m_rendered = m_document->render(m_page, pixels);
        m_rendered.setDevicePixelRatio(ratio);
        m_renderedPage = m_page;
    }
    return m_rendered;
}

void PdfPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage image = renderedPage();
    if (image.isNull())
        return;
    const QPointF topLeft = pageRect().topLeft();
    const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
    // White goes under the picture so that any transparent part of it looks like paper.
    painter.fillRect(QRectF(topLeft, logical), Qt::white);
    painter.drawImage(topLeft, image);
}

void PdfPageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size changes the room, and in the fit modes the scale, so the old pan may be out of
    // range.
    panBy({});
}

// Gathers overshoot until it reaches the threshold, then asks for one turn. On a page that fits,
// one notch of 120 gives 60 pixels, just enough for the wheel.
void PdfPageView::addTurnDistance(qreal distance, qreal threshold)
{
    if (distance == 0)
        return;
    // Turning back after going on (or the other way) starts again.
    if ((distance > 0) != (m_turnDistance > 0))
        m_turnDistance = 0;
    m_turnDistance += distance;
    if (std::abs(m_turnDistance) < threshold)
        return;
    const int step = m_turnDistance > 0 ? 1 : -1;
    m_turnDistance = 0;
    // Raised only while the signal runs. If the receiver stays on the same page, as it may at the
    // first one, the flag must not affect a later setPage.
    m_showEndNext = step < 0;
    Q_EMIT turnRequested(step);
    m_showEndNext = false;
}

void PdfPageView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (event->modifiers() & Qt::ControlModifier) {
        m_zoomNotches += event->angleDelta().y();
        // Fine wheels send fractions of a notch: four events of 30 make one zoom step, and one of
        // 240 makes two. The remainder waits for the next event.
        while (std::abs(m_zoomNotches) >= 120) {
            const bool in = m_zoomNotches > 0;
            m_zoomNotches += in ? -120 : 120;
            zoomTo(in ? scale() * kZoomStep : scale() / kZoomStep, event->position());
        }
        return;
    }
    const bool touchpad = !event->pixelDelta().isNull();
    const QPointF moved = touchpad ? QPointF(event->pixelDelta()) : QPointF(event->angleDelta()) * kWheelPixelsPerUnit;
    const bool newGesture =
        !m_lastWheel.isValid() || m_lastWheel.elapsed() > kWheelGestureGapMs || event->phase() == Qt::ScrollBegin;
    m_lastWheel.restart();
    // After a pause, earlier overshoot no longer counts, so separate small scrolls do not add up
    // to a turn.
    if (newGesture)
        m_turnDistance = 0;
    // The wheel turned away from the reader moves on through the document.
    const QPointF beyond = panBy(-moved);
    // The axis with the larger overshoot decides, so sideways scrolling can turn the page as well.
    const qreal distance = std::abs(beyond.x()) > std::abs(beyond.y()) ? beyond.x() : beyond.y();
    addTurnDistance(distance, touchpad ? kTouchpadTurnDistance : kWheelTurnDistance);
}

void PdfPageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    m_panAtPress = m_pan;
}

void PdfPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF moved = event->position() - m_pressPos;
    if (!m_dragging && moved.manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (m_dragging) {
        // The whole offset since the press is applied to the pan at the press, so overshoot at an
        // edge does not build up between moves.
        m_pan = m_panAtPress;
        panBy(-moved);
    }
}

void PdfPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (!m_dragging) {
        Q_EMIT tapped();
        return;
    }
    m_dragging = false;
    unsetCursor();
    // A drag that pulls the page past its side edge turns it, as a sheet
    // of paper is turned.
    const qreal beyond = (m_panAtPress.x() - (event->position().x() - m_pressPos.x())) - m_pan.x();
    // A sixth of the width, held between 40 and 120: a view 600 wide needs 100. Dragging a fitting
    // page 110 to the left leaves 110 beyond the edge and asks for the next page; vertical
    // overshoot is not counted.
    const qreal needed = std::clamp(width() / 6.0, 40.0, 120.0);
    if (std::abs(beyond) >= needed)
        Q_EMIT turnRequested(beyond > 0 ? 1 : -1);
}

} // namespace kiru

#include "moc_pdf_page_view.cpp"
