/*
 * Paints the badge straight onto a given painter, so several widgets can share it without a child
 * widget; `playable` changes the colours and not the shape.
 */
#include "features/public_resources/presentation/cards/resource_play_badge.h"

#include <QPainter>
#include <QPolygonF>

#include "core/theme/app_colors.h"

namespace kiru {

namespace {

constexpr qreal kPlayBadgeDiameter = 56;
constexpr qreal kPlayIconSize = 36;

} // namespace

void paintResourcePlayBadge(QPainter &painter, QPointF centre, bool playable)
{
    // Paired with `restore` below, so the caller gets back its own pen, brush and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(playable ? AppColors::color(AppColors::kAmber) : AppColors::withOpacity(0xFFFFFFFF, 0.24));
    painter.drawEllipse(centre, kPlayBadgeDiameter / 2, kPlayBadgeDiameter / 2);
    // The play triangle inside a 36 px box, a little right of centre so it
    // looks centred.
    const qreal half = kPlayIconSize / 2;
    // The top left corner of the icon box. A centre of (100, 100) puts it at (82, 82) and the
    // triangle's corners at (94, 89), (111, 100) and (94, 111).
    const QPointF box(centre.x() - half, centre.y() - half);
    QPolygonF triangle;
    triangle << box + QPointF(12, 7) << box + QPointF(29, half) << box + QPointF(12, kPlayIconSize - 7);
    painter.setBrush(playable ? AppColors::color(AppColors::kNavy) : AppColors::withOpacity(0xFFFFFFFF, 0.54));
    painter.drawPolygon(triangle);
    painter.restore();
}

} // namespace kiru
