/*
 * Works out how large a picture is drawn in its box and puts it there, and draws the loading arc.
 * Sizes are compared in device pixels: a picture that already has the fitted size is drawn
 * straight from the image, while any other goes through one scaled pixmap kept between paints. The
 * spinner keeps no state, its angles follow from the time passed in.
 */
#include "core/widgets/images/image_painting.h"

#include <QPainter>
#include <QtMath>

namespace kiru {

QSize fittedImageSize(QSize image, QSize box, ImageFit fit)
{
    switch (fit) {
    case ImageFit::cover:
        // A 400x200 picture in a 100x100 box becomes 200x100 here, and 100x50 with contain.
        return image.scaled(box, Qt::KeepAspectRatioByExpanding);
    case ImageFit::contain:
        return image.scaled(box, Qt::KeepAspectRatio);
    case ImageFit::fill:
        break;
    }
    return box;
}

QSize devicePixels(const QSizeF &box, qreal ratio)
{
    return (box * ratio).toSize();
}

void FittedPixmap::paint(QPainter &painter, const QRectF &box, const QImage &image, ImageFit fit)
{
    if (image.isNull() || box.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize boxPixels = devicePixels(box.size(), ratio);
    if (fittedImageSize(image.size(), boxPixels, fit) == image.size()) {
        // Decoded for this box: drawn without a copy (the centre of it for a
        // cover).
        m_pixmap = QPixmap();
        // For a cover of 200x100 pixels in a 100x100 box, shown is 100x100 and the source starts
        // at x = 50, so both sides lose the same amount.
        const QSize shown = image.size().boundedTo(boxPixels);
        const QRect source((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2, shown.width(),
                           shown.height());
        const QSizeF target = QSizeF(shown) / ratio;
        painter.drawImage(
            QRectF(QPointF(box.center().x() - target.width() / 2, box.center().y() - target.height() / 2), target),
            image, source);
        return;
    }
    // The ratio counts too, since the pixmap carries it: the same box in pixels has another
    // logical size on another screen.
    if (m_pixmap.isNull() || m_imageKey != image.cacheKey() || m_box != boxPixels || m_fit != fit || m_ratio != ratio) {
        const QSize target = fittedImageSize(image.size(), boxPixels, fit);
        // The target already has its proportions. The floor of one pixel matters for thin
        // pictures: 1000x1 contained in 100x100 comes out as 100x0.
        QImage scaled = image.scaled(target.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (fit == ImageFit::cover) {
            const QRect crop((scaled.width() - boxPixels.width()) / 2, (scaled.height() - boxPixels.height()) / 2,
                             boxPixels.width(), boxPixels.height());
            scaled = scaled.copy(crop);
        }
        m_pixmap = QPixmap::fromImage(scaled);
        m_pixmap.setDevicePixelRatio(ratio);
        m_imageKey = image.cacheKey();
        m_box = boxPixels;
        m_fit = fit;
        m_ratio = ratio;
    }
    const QSizeF shown = QSizeF(m_pixmap.size()) / ratio;
    const QPointF origin(box.center().x() - shown.width() / 2, box.center().y() - shown.height() / 2);
    painter.drawPixmap(origin, m_pixmap);
}

void paintSpinner(QPainter &painter, const QPointF &centre, qreal diameter, qreal strokeWidth, const QColor &color,
                  qint64 nowMs)
{
    // One turn every 1.2 s, with the arc breathing between a quarter and
    // three quarters of the circle.
    const qreal turn = qreal(nowMs % 1200) / 1200.0;
    // Runs from 0 to 1 and back in 1600 ms; at 400 ms it is 0.5, which gives a span of 180
    // degrees.
    const qreal breath = 0.5 - 0.5 * qCos(2 * M_PI * qreal(nowMs % 1600) / 1600.0);
    const int span = int((90 + 180 * breath) * 16);
    // drawArc counts in sixteenths of a degree, counter-clockwise, so the minus sign makes the arc
    // turn clockwise.
    const int start = int(-turn * 360 * 16);
    // The pen is centred on its path: diameter 20 with a stroke of 2 gives r = 9 and an outer edge
    // at 10.
    const qreal r = (diameter - strokeWidth) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), start, span);
    painter.restore();
}

QRect spinnerBounds(const QPointF &centre, qreal diameter)
{
    const qreal reach = diameter / 2 + 1;
    return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

} // namespace kiru
