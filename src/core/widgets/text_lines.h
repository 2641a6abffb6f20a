#pragma once

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStringList>

class QPainter;

namespace kiru {

// The lines a text wraps into at a width, at most maxLines of them; when the
// text needs more, the last line kept ends with an ellipsis.
QStringList wrapLines(const QString &text, const QFont &font, qreal width, int maxLines);

// The text cut to a width with an ellipsis as QFontMetricsF::elidedText cuts
// it, without shaping it again when its advance in the font, known
// beforehand (it does not change with the width), shows it fits.
QString elidedRight(const QString &text, qreal advance, const QFont &font, qreal width);

// A line of plain text shaped once in a font, for a view that draws it on
// every paint: drawing it again costs no shaping.
QStaticText plainStaticText(const QString &text, const QFont &font);
// Such a line with its advance in that font.
struct ShapedLine {
    QStaticText text;
    qreal width = 0;
    bool isEmpty() const { return text.text().isEmpty(); }
};
ShapedLine shapeLine(const QString &text, const QFont &font);
// Draws it from the left of a box, centred vertically, where
// drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text) would; the painter
// holds the font it was shaped in.
void drawCentredStaticText(QPainter &painter, const QRectF &box, const QStaticText &text);

} // namespace kiru
