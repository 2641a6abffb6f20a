#pragma once

#include <QColor>
#include <QPixmap>

namespace kiru {

// The brand logo (assets/branding/kiru-logo) at a height in logical pixels,
// for a device pixel ratio; drawn in one colour when `tint` is valid.
QPixmap kiruLogoPixmap(qreal height, qreal devicePixelRatio, const QColor &tint = QColor());

} // namespace kiru
