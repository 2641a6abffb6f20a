/*
 * Works out columns from the window's width, then cell and content sizes from the grid's inner
 * width, with one cell formula behind both.
 */
#include "core/widgets/catalog/catalog_grid_layout.h"

#include <QWidget>
#include <QtMath>

namespace kiru {

int catalogColumnsForWindowWidth(int windowWidth)
{
    if (windowWidth >= 900)
        return 6;
    if (windowWidth >= 600)
        return 3;
    return 2;
}

int catalogGridCrossAxisCount(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : nullptr;
    return catalogColumnsForWindowWidth(window ? window->width() : 0);
}

QSize CatalogGridSpec::cellSize(int width) const
{
    // Rounding down keeps cells and gaps within the width: 350 wide in 2 columns gives 170 by 278
    // at ratio 1.64.
    const qreal cell = qMax<qreal>(0, (width - spacing * (columns - 1)) / qreal(columns));
    return QSize(qFloor(cell), qFloor(cell * cellHeightRatio));
}

int CatalogGridSpec::contentHeight(int width, int count) const
{
    if (count <= 0)
        return 0;
    // A part-filled last row counts whole: 7 cards in 3 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    return rows * cellSize(width).height() + (rows - 1) * spacing;
}

CatalogGridSpec catalogBookGridDelegate(const QWidget *widget, bool withActions)
{
    return CatalogGridSpec{catalogGridCrossAxisCount(widget), 10, withActions ? 2.1 : 1.64};
}

} // namespace kiru
