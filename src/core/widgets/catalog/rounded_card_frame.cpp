#include "core/widgets/catalog/rounded_card_frame.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kiru {

void paintRoundedBorder(QPainter &painter, QSize size, qreal radius, const QColor &lineColor, qreal lineWidth)
{
    const qreal inset = lineWidth / 2;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int band = roundedCornerBand(radius);
    const int w = size.width();
    const int h = size.height();
    // A line one pixel wide on whole device pixels: its straight edges are
    // those pixels filled, and its corners come from the same line stroked
    // once around a card two corners wide, kept for the colour; stroking
    // the whole card's edge cost as much as the rest of its frame.
    if (lineWidth != 1.0 || ratio != qRound(ratio) || w < 2 * band + 2 || h < 2 * band + 2) {
        painter.setPen(QPen(lineColor, lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset), radius,
                                radius);
        return;
    }
    struct Corners {
        QRgb color = 0;
        qreal ratio = 0;
        qreal radius = 0;
        QImage image;
    };
    static Corners corners;
    if (corners.image.isNull() || corners.color != lineColor.rgba() || corners.ratio != ratio ||
        corners.radius != radius) {
        const int side = 2 * band;
        corners.color = lineColor.rgba();
        corners.ratio = ratio;
        corners.radius = radius;
        corners.image = QImage(QSize(side, side) * qRound(ratio), QImage::Format_ARGB32_Premultiplied);
        corners.image.setDevicePixelRatio(ratio);
        corners.image.fill(Qt::transparent);
        QPainter stroke(&corners.image);
        stroke.setRenderHint(QPainter::Antialiasing);
        stroke.setPen(QPen(lineColor, lineWidth));
        stroke.setBrush(Qt::NoBrush);
        stroke.drawRoundedRect(QRectF(0, 0, side, side).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
    const int pixels = band * qRound(ratio);
    for (const bool top : {true, false}) {
        for (const bool left : {true, false}) {
            painter.drawImage(QPointF(left ? 0 : w - band, top ? 0 : h - band), corners.image,
                              QRectF(left ? 0 : pixels, top ? 0 : pixels, pixels, pixels));
        }
    }
    painter.fillRect(QRect(band, 0, w - 2 * band, 1), lineColor);
    painter.fillRect(QRect(band, h - 1, w - 2 * band, 1), lineColor);
    painter.fillRect(QRect(0, band, 1, h - 2 * band), lineColor);
    painter.fillRect(QRect(w - 1, band, 1, h - 2 * band), lineColor);
}

void paintWithinRoundedCorners(QPainter &painter, QSize size, qreal radius, const std::function<void()> &draw)
{
    // Clipped to the rounded card, every draw would take the painter's slow
    // way (spans of a clip path) and the path would be filled for the whole
    // card on each paint. Only the bands of the corners are clipped to a
    // path, one as high as a corner; the rest between them is a rectangle.
    // The outer pixels the rectangle adds at the sides lie under the border.
    const int band = roundedCornerBand(radius);
    const int w = size.width();
    const int h = size.height();
    if (h < 2 * band + 2) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.save();
        painter.setClipPath(shape);
        draw();
        painter.restore();
        return;
    }
    painter.save();
    painter.setClipRect(QRect(0, band, w, h - 2 * band));
    draw();
    painter.restore();
    // In its band a rounded rectangle as high as two corners, at the top or
    // at the bottom, has the card's own edges.
    const qreal twoCorners = 2 * radius + 1;
    for (const bool top : {true, false}) {
        QPainterPath corners;
        corners.addRoundedRect(QRectF(0.5, top ? 0.5 : h - 0.5 - twoCorners, w - 1, twoCorners), radius, radius);
        painter.save();
        painter.setClipRect(QRect(0, top ? 0 : h - band, w, band));
        painter.setClipPath(corners, Qt::IntersectClip);
        draw();
        painter.restore();
    }
}

} // namespace kiru
