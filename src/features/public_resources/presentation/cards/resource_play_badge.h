#pragma once

#include <QPointF>

class QPainter;

namespace kiru {

// The round play badge of resources, 56 px, centred on `centre`: an amber
// circle with a dark blue play icon, or faint white ones when the video
// cannot play.
void paintResourcePlayBadge(QPainter &painter, QPointF centre, bool playable);

} // namespace kiru
