#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace kiru::AppIcons {

// Icons come from the embedded icon font; a few that the font lacks are
// drawn from its glyphs (the cloud-off mark, the verified rosette).
enum class Shape {
    glyph,      // a single glyph of the icon font
    cloudOff,   // a cloud crossed out (no connection)
    verified,   // a rosette with a check mark
    brokenImage // a picture with a crack
};

// Paints a glyph of the icon font centred in a box, at the box's height.
void paintGlyph(QPainter &painter, const QRectF &box, char16_t glyph, const QColor &color);
// Paints one of the drawn shapes centred in a box.
void paintShape(QPainter &painter, const QRectF &box, Shape shape, const QColor &color);

// A square pixmap of a glyph at a size in logical pixels (for the screen's
// device pixel ratio).
QPixmap glyphPixmap(char16_t glyph, qreal size, const QColor &color);
QPixmap shapePixmap(Shape shape, qreal size, const QColor &color);
QIcon glyphIcon(char16_t glyph, qreal size, const QColor &color);

} // namespace kiru::AppIcons
