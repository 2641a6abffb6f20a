#pragma once

#include <QSize>

class QWidget;

namespace kiru {

// Grids of cards take 6 columns from a window width of 900, 3 from 600,
// else 2. The whole window's width counts, not the room beside other panels.
int catalogColumnsForWindowWidth(int windowWidth);
int catalogGridCrossAxisCount(const QWidget *widget);

// The grid of catalogue cards: columns by window width, 10 apart both ways,
// each cell 1 wide for 2.1 high with an actions row, else 1 for 1.64.
struct CatalogGridSpec {
    int columns = 2;
    int spacing = 10;
    qreal cellHeightRatio = 1.64;

    // The cell size for a grid of the given inner width.
    QSize cellSize(int width) const;
    // The height of a grid of `count` cells in the given inner width.
    int contentHeight(int width, int count) const;
};

CatalogGridSpec catalogBookGridDelegate(const QWidget *widget, bool withActions = false);

} // namespace kiru
