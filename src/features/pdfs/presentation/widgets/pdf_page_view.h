#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace kiru {

class PdfDocumentBackend;

// How large a page is drawn: the whole page in the view, the page's width
// across the view, or a scale of its own (pixels per point).
struct PdfZoom {
    enum class Mode { fitPage, fitWidth, custom };
    Mode mode = Mode::fitPage;
    qreal scale = 1.0; // custom only

    bool operator==(const PdfZoom &) const = default;
};

// One page of an open PDF on black, centred when it fits. Only the page
// shown is kept as a picture, so memory does not grow while paging. The
// wheel, a touchpad and a drag move a zoomed page about and, past its edge
// (or at once when it fits), ask for the next or previous page; Ctrl+wheel
// zooms.
class PdfPageView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kZoomStep = 1.25;

    explicit PdfPageView(QWidget *parent = nullptr);

    // The document stays the caller's, who takes it back (none) before it
    // goes; none shows nothing.
    void setDocument(PdfDocumentBackend *document);
    // 0-based. A page reached by moving back shows its end.
    void setPage(int page);
    int page() const { return m_page; }

    void setZoom(const PdfZoom &zoom);
    const PdfZoom &zoom() const { return m_zoom; }
    // Pixels per point the current page is drawn at.
    qreal scale() const;
    void zoomIn();
    void zoomOut();

    // The page drawn for the current size (drawn now when needed).
    QImage renderedPage();
    // Where the page lies in the view.
    QRectF pageRect() const;

    // The zoom of the reader: kept while the app runs, for every PDF.
    static PdfZoom &sessionZoom();

Q_SIGNALS:
    void tapped();
    // +1: the next page, -1: the previous one.
    void turnRequested(int step);
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal fitScale(bool width) const;
    QSize pageSizeInPixels() const;
    QSizeF room() const;
    QPointF maxPan() const;
    // Moves the page by `delta` (positive: towards its end); returns the part
    // that went past its edges.
    QPointF panBy(QPointF delta);
    void zoomTo(qreal scale, QPointF anchor);
    void addTurnDistance(qreal distance, qreal threshold);

    PdfDocumentBackend *m_document = nullptr;
    int m_page = 0;
    QImage m_rendered;
    int m_renderedPage = -1;
    PdfZoom m_zoom;
    QPointF m_pan;
    bool m_showEndNext = false;
    // Wheel: the distance scrolled past the page's edge, towards a turn.
    qreal m_turnDistance = 0;
    QElapsedTimer m_lastWheel;
    int m_zoomNotches = 0;
    // Drag.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_panAtPress;
};

} // namespace kiru
