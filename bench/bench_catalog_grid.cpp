// Scrolling a grid of 500 catalogue cards: laying out the cards in view and
// painting the viewport, the work of one frame while the user scrolls.

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

void bindCard(CatalogBookCard &card, int index)
{
    CatalogCardData data;
    data.title = index % 3 ? QStringLiteral("Fikir Eske Mekabir, part %1").arg(index) : QStringLiteral("ፍቅር እስከ መቃብር");
    data.subtitle = QStringLiteral("Haddis Alemayehu");
    data.verifiedKind = index % 2 ? std::optional<QString>(QStringLiteral("author")) : std::nullopt;
    data.meta = QStringLiteral("Addis Ababa");
    data.price = QStringLiteral("ETB %1").arg(150 + index);
    data.badge = index % 5 == 0 ? std::optional<QString>(QStringLiteral("Rare")) : std::nullopt;
    card.setData(data);
    card.setOnTap([] {});
}

// One frame: scroll by a step, lay out, paint the viewport.
void scrollFrames(benchmark::State &state)
{
    const QSize window(int(state.range(0)), 800);
    CatalogGridView grid;
    grid.setBinder(bindCard);
    grid.setCount(500);
    grid.resize(window);
    grid.show();
    QCoreApplication::processEvents();
    QImage frame(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = grid.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + 45) % qMax(1, bar->maximum());
        bar->setValue(value);
        QPainter painter(&frame);
        grid.viewport()->render(&painter);
    }
    state.counters["cards"] = grid.cardWidgetCount();
}
BENCHMARK(scrollFrames)->Arg(1280)->Arg(700)->Unit(benchmark::kMillisecond);

// Building the grid: binding the cards of the first screen.
void firstScreen(benchmark::State &state)
{
    for (auto _ : state) {
        CatalogGridView grid;
        grid.setBinder(bindCard);
        grid.resize(1280, 800);
        grid.setCount(500);
        QImage frame(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        grid.viewport()->render(&painter);
    }
}
BENCHMARK(firstScreen)->Unit(benchmark::kMillisecond);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
