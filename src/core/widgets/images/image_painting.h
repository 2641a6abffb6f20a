#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace kiru {

// How a picture fills its box.
enum class ImageFit { cover, contain, fill };

// A box in device pixels, rounded the one way the views and the cache share.
QSize devicePixels(const QSizeF &box, qreal ratio);

// The size a picture of `image` pixels takes to fill `box` with `fit` (for
// a cover, larger than the box on one side; for fill, the box itself).
QSize fittedImageSize(QSize image, QSize box, ImageFit fit);

// Draws a picture into its box. A picture decoded at the box's size is drawn
// as it is; any other is scaled once for the box and kept until the picture,
// the box or the fit changes, so repaints (scrolling a grid) only copy
// pixels.
class FittedPixmap {
public:
    // Draws the picture into the box with the fit, centred.
    void paint(QPainter &painter, const QRectF &box, const QImage &image, ImageFit fit);
    void clear() { m_pixmap = QPixmap(); }
    // Whether a scaled copy is held (the picture was not decoded at the size shown).
    bool holdsScaledCopy() const { return !m_pixmap.isNull(); }

private:
    QPixmap m_pixmap;
    qint64 m_imageKey = 0;
    QSize m_box;
    ImageFit m_fit = ImageFit::cover;
    qreal m_ratio = 0;
};

// The circular progress indicator: an arc turning with the frame clock.
void paintSpinner(QPainter &painter, const QPointF &centre, qreal diameter, qreal strokeWidth, const QColor &color,
                  qint64 nowMs);
// The pixels a spinner's frames can change, its antialiased edge included.
QRect spinnerBounds(const QPointF &centre, qreal diameter);

} // namespace kiru
