// The catalogue lists load every row at once and search, filter and sort
// them on every keystroke: one keystroke's work over 2,000 buyer requests
// (each row kept as its JSON map), and the once-per-load reading of the rows.

#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "core/widgets/filters/list_filter.h"
#include "features/catalog/domain/entities/catalog_entities.h"
#include "features/catalog/presentation/pages/catalog_visible_rows.h"

using namespace kiru;

namespace {

// Times CatalogVisibleRows over one fixed set of parsed rows: building it from them, then calling
// visible() under three different filters. The rows go from JSON through parseCatalogItem before
// any loop starts, so parsing is in none of the results. The filter runs share a single
// CatalogVisibleRows across their passes, so whatever its constructor prepares is paid for outside
// the timing.
QList<CatalogItemEntity> catalogBenchRows()
{
    const char *const categories[] = {"Fiction", "History", "Poetry", "Science"};
    QList<CatalogItemEntity> rows;
    rows.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        // Titles carry an HTML entity and count down from volume 2000, so neither plain text nor
        // title order can be taken for granted in the input.
        QJsonObject row{{"request_id", i + 1},
                        {"title", QStringLiteral("Fikir Eske Mekabir &amp; more, volume %1").arg(2000 - i)},
                        {"author_name", i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu")},
                        {"buyer_name", "Abebe"},
                        {"buyer_id", i % 50},
                        {"category", categories[i % 4]},
                        {"language", i % 3 ? "Amharic" : "English"},
                        {"condition_preference", "good"},
                        {"location_city", "Addis Ababa"},
                        {"cover_url", QStringLiteral("uploads/requests/%1.jpg").arg(i)}};
        // Prices come in three forms, so a price sort meets them all: i = 1 gives the number 101,
        // i = 3 the text "53.5", and i = 7 no max_price at all.
        if (i % 7)
            row.insert("max_price", i % 3 ? QJsonValue(100 + i) : QJsonValue(QString::number(50.5 + i)));
        rows.append(parseCatalogItem(row));
    }
    return rows;
}

void BM_CatalogReadRows(benchmark::State &state)
{
    const QList<CatalogItemEntity> rows = catalogBenchRows();
    // Only the construction from entities already parsed is timed, along with the destruction of
    // the temporary.
    for (auto _ : state)
        benchmark::DoNotOptimize(CatalogVisibleRows(rows));
}
BENCHMARK(BM_CatalogReadRows)->Unit(benchmark::kMillisecond);

void BM_CatalogVisibleSearchCategoryPriceSort(benchmark::State &state)
{
    const CatalogVisibleRows rows(catalogBenchRows());
    ListFilter filter;
    filter.query = QStringLiteral("haddis");
    // Written in lower case, while the 500 rows with i divisible by 4 hold "Fiction"; 72 of those
    // rows, where i is also divisible by 7, have no price to sort by.
    filter.category = QStringLiteral("fiction");
    filter.sort = ListSortOption::priceHighLow;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows.visible(filter));
}
BENCHMARK(BM_CatalogVisibleSearchCategoryPriceSort)->Unit(benchmark::kMillisecond);

void BM_CatalogVisibleSearchNoMatchOnEveryRow(benchmark::State &state)
{
    const CatalogVisibleRows rows(catalogBenchRows());
    ListFilter filter;
    // None of the values put into the rows contains this text.
    filter.query = QStringLiteral("zzz");
    for (auto _ : state)
        benchmark::DoNotOptimize(rows.visible(filter));
}
BENCHMARK(BM_CatalogVisibleSearchNoMatchOnEveryRow)->Unit(benchmark::kMillisecond);

void BM_CatalogVisibleTitleSort(benchmark::State &state)
{
    const CatalogVisibleRows rows(catalogBenchRows());
    ListFilter filter;
    // Query and category stay at the ListFilter defaults, so the sort is the only setting that
    // differs from a fresh filter.
    filter.sort = ListSortOption::titleAz;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows.visible(filter));
}
BENCHMARK(BM_CatalogVisibleTitleSort)->Unit(benchmark::kMillisecond);

} // namespace

// This main creates no QApplication, so the code timed here has to work without one.
BENCHMARK_MAIN();
