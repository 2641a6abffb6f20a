#pragma once

#include <QColor>
#include <QSize>
#include <QtMath>
#include <functional>

class QPainter;

namespace kiru {

// A card with rounded corners painted fast: clipped to a path, every draw
// takes the painter's slow way, so only the bands the corners' arcs touch
// are clipped to one.

// The rows at the top and at the bottom that the arcs of corners of this
// radius touch (their ends lie half a pixel in).
constexpr int roundedCornerBand(qreal radius)
{
    const qreal end = radius + 0.5;
    const int whole = static_cast<int>(end);
    return end > whole ? whole + 1 : whole;
}

static_assert(roundedCornerBand(12) == 13 && roundedCornerBand(12.5) == 13);

// Runs draw clipped to a card of this size with rounded corners.
void paintWithinRoundedCorners(QPainter &painter, QSize size, qreal radius, const std::function<void()> &draw);

// The card's edge: one line of lineWidth along the rounded rectangle.
void paintRoundedBorder(QPainter &painter, QSize size, qreal radius, const QColor &lineColor, qreal lineWidth);

} // namespace kiru
