/*
 * Draws icons from the glyphs of the icon font, straight onto a painter or into a pixmap. Each
 * composed shape starts with paintGlyph and then adds strokes or erases some. Erasing would also
 * cut holes in whatever lies beneath, so paintShape sends those shapes through shapePixmap, which
 * paints on a transparent square, and copies the result into place. Sizes are logical pixels;
 * renderSquare turns them into device pixels.
 */
#include "core/theme/app_icons.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_fonts.h"
#include "core/theme/icon_glyphs.h"

namespace kiru::AppIcons {

namespace {

qreal screenRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

template <typename Paint> QPixmap renderSquare(qreal size, Paint paint)
{
    const qreal ratio = screenRatio();
    // Rounded up so that a fractional edge is not cut off: size 15 at ratio 1.5 needs 22.5 and
    // gets 23 pixels. The minimum of 1 keeps the pixmap from being null at size 0.
    const int side = qMax(1, qCeil(size * ratio));
    QPixmap pixmap(side, side);
    // Set before the painter is made, so that paint works in logical units whatever the ratio.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(painter, QRectF(0, 0, size, size));
    return pixmap;
}

void paintCloudOff(QPainter &painter, const QRectF &box, const QColor &color)
{
    paintGlyph(painter, box, Glyph::kCloud, color);
    // The slash is cut out of the cloud with a clear gap, then drawn.
    const qreal s = box.height();
    const QPointF from(box.left() + s * 0.16, box.top() + s * 0.14);
    const QPointF to(box.right() - s * 0.16, box.bottom() - s * 0.14);
    painter.save();
    // The gap is wider than the slash drawn over it: in a box 24 high, 4.8 against 1.92, which
    // leaves 1.44 clear on either side.
    QPen gap(Qt::transparent, s * 0.2, Qt::SolidLine, Qt::RoundCap);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(gap);
    painter.drawLine(from, to);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(color, s * 0.08, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.restore();
}

void paintVerified(QPainter &painter, const QRectF &box, const QColor &color)
{
    paintGlyph(painter, box, Glyph::kCertificate, color);
    const qreal s = box.height();
    QPainterPath check;
    check.moveTo(box.left() + s * 0.33, box.top() + s * 0.47);
    check.lineTo(box.left() + s * 0.45, box.top() + s * 0.58);
    check.lineTo(box.left() + s * 0.67, box.top() + s * 0.36);
    painter.save();
    // The check is painted in white, not erased, so this shape needs no layer and can go straight
    // onto the caller's painter.
    painter.setPen(QPen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
    painter.restore();
}

void paintBrokenImage(QPainter &painter, const QRectF &box, const QColor &color)
{
    paintGlyph(painter, box, Glyph::kPicture, color);
    const qreal s = box.height();
    QPainterPath crack;
    crack.moveTo(box.left() + s * 0.58, box.top() + s * 0.08);
    crack.lineTo(box.left() + s * 0.48, box.top() + s * 0.4);
    crack.lineTo(box.left() + s * 0.6, box.top() + s * 0.55);
    crack.lineTo(box.left() + s * 0.5, box.top() + s * 0.92);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(QPen(Qt::transparent, s * 0.09, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(crack);
    painter.restore();
}

} // namespace

void paintGlyph(QPainter &painter, const QRectF &box, char16_t glyph, const QColor &color)
{
    // The height alone sets the glyph's size; the width of the box only centres it, so a wide
    // glyph may reach past the sides.
    const QRawFont face = AppFonts::iconFace(box.height());
    if (!face.isValid())
        return;
    const QList<quint32> indexes = face.glyphIndexesForString(QString(QChar(glyph)));
    // Index 0 is the font's missing-glyph box; drawing nothing is preferred to showing it.
    if (indexes.isEmpty() || indexes.first() == 0)
        return;
    // Centred as a line of text would be: its advance across, its ascent
    // and descent down.
    const qreal advance = face.advancesForGlyphIndexes(indexes).value(0).x();
    // For a box from 0 to 24 with ascent 20, descent 4 and advance 18, the baseline starts at x =
    // 12 - 9 = 3 and y = 12 - 12 + 20 = 20.
    const QPointF baseline(box.center().x() - advance / 2,
                           box.center().y() - (face.ascent() + face.descent()) / 2 + face.ascent());
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(indexes);
    run.setPositions({QPointF(0, 0)});
    painter.save();
    painter.setPen(color);
    painter.drawGlyphRun(baseline, run);
    painter.restore();
}

// Paints into a layer of its own: cloudOff and brokenImage erase pixels.
static void paintShapeLayer(QPainter &painter, const QRectF &box, Shape shape, const QColor &color)
{
    switch (shape) {
    // This value carries no character to draw, so it leaves the target untouched; single glyphs go
    // through paintGlyph.
    case Shape::glyph:
        break;
    case Shape::cloudOff:
        paintCloudOff(painter, box, color);
        break;
    case Shape::verified:
        paintVerified(painter, box, color);
        break;
    case Shape::brokenImage:
        paintBrokenImage(painter, box, color);
        break;
    }
}

void paintShape(QPainter &painter, const QRectF &box, Shape shape, const QColor &color)
{
    if (shape == Shape::verified || shape == Shape::glyph) {
        paintShapeLayer(painter, box, shape, color);
        return;
    }
    const qreal side = qMin(box.width(), box.height());
    // The largest centred square: a box 40 by 24 at the origin gives a side of 24 starting at x =
    // 8.
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    const QPixmap layer = shapePixmap(shape, side, color);
    // The source rectangle counts device pixels, so the whole layer is named by its real size: at
    // ratio 2 a side of 24 is copied from 48 by 48.
    painter.drawPixmap(square, layer, QRectF(QPointF(0, 0), QSizeF(layer.size())));
}

QPixmap glyphPixmap(char16_t glyph, qreal size, const QColor &color)
{
    return renderSquare(size, [&](QPainter &p, const QRectF &box) { paintGlyph(p, box, glyph, color); });
}

QPixmap shapePixmap(Shape shape, qreal size, const QColor &color)
{
    // Shapes that erase part of themselves need their own layer.
    return renderSquare(size, [&](QPainter &p, const QRectF &box) { paintShapeLayer(p, box, shape, color); });
}

QIcon glyphIcon(char16_t glyph, qreal size, const QColor &color)
{
    return QIcon(glyphPixmap(glyph, size, color));
}

} // namespace kiru::AppIcons
