#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

class QLabel;
class QWidget;

namespace kiru {

// A named text style: face, size in logical pixels, weight, colour, and the
// line height as a multiple of the size (0 keeps the font's own).
struct TextStyle {
    QStringList families;
    qreal size = 14;
    int weight = QFont::Normal;
    QColor color;
    qreal lineHeight = 0;
    qreal letterSpacing = 0;

    QFont font() const;
    // The distance between two baselines in logical pixels.
    qreal lineAdvance() const;

    TextStyle withSize(qreal s) const;
    TextStyle withWeight(int w) const;
    TextStyle withColor(const QColor &c) const;
    TextStyle withLineHeight(qreal h) const;
};

// Gives a widget the style's font and text colour (window and button text).
void applyTextStyle(QWidget *widget, const TextStyle &style);

// The display face, bold, at a size, in navy unless a colour is given.
TextStyle playfairTitle(qreal size, const QColor &color = QColor());
// The title style of every app bar: the display face, bold, 20, white.
TextStyle playfairAppBarTitle();
// The body face at 13 with line height 1.4, in slate unless a colour is given.
TextStyle openSansBody(const QColor &color = QColor());
// The body face at a size and weight, in a colour (ink when none is given).
TextStyle bodyStyle(qreal size, int weight = QFont::Normal, const QColor &color = QColor());

} // namespace kiru
