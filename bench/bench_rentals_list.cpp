// The rentals list loads every offer at once and searches, filters and sorts
// them on every keystroke: one keystroke's work over 2,000 offers, and the
// once-per-load reading of the offers.

#include <benchmark/benchmark.h>

#include "core/widgets/filters/list_filter.h"
#include "features/rentals/presentation/pages/rental_visible_items.h"

using namespace kiru;

namespace {

// Builds the same 2,000 offers on each call, from the index alone, so runs can be compared. The
// cycle lengths decide which values meet in one offer, so changing one shifts what the filters
// below select.
QList<RentalListItemEntity> rentalBenchOffers()
{
    const char *const categories[] = {"Fiction", "History", "Poetry", "Science"};
    const char *const cities[] = {"Addis Ababa", "Adama", "Hawassa", "Bahir Dar", "Gondar"};
    QList<RentalListItemEntity> offers;
    offers.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        RentalListItemEntity offer;
        offer.rentalBookId = i + 1;
        // Volume numbers fall from 2000 to 1 as ids rise, and titles differ only after a long
        // shared prefix.
        offer.title = QStringLiteral("Fikir Eske Mekabir, volume %1").arg(2000 - i);
        offer.authorName = i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu");
        offer.category = QString::fromLatin1(categories[i % 4]);
        offer.city = QString::fromLatin1(cities[i % 5]);
        // Multiples of 7 keep the entity's default rate; the others run from 5 to 24.5, so i = 20
        // gets 15.
        if (i % 7)
            offer.dailyRentalRate = 5 + (i % 40) * 0.5;
        offers.append(offer);
    }
    return offers;
}

void BM_RentalsReadOffers(benchmark::State &state)
{
    const QList<RentalListItemEntity> offers = rentalBenchOffers();
    // The list is built before the loop, so only constructing and destroying the
    // RentalVisibleItems is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(RentalVisibleItems(offers));
}
BENCHMARK(BM_RentalsReadOffers)->Unit(benchmark::kMillisecond);

void BM_RentalsSearchCategoryCityRateSort(benchmark::State &state)
{
    const RentalVisibleItems offers(rentalBenchOffers());
    ListFilter filter;
    // Fiction falls on even i, which carry the Latin spelling, so this word narrows nothing beyond
    // the category.
    filter.query = QStringLiteral("haddis");
    filter.category = QStringLiteral("fiction");
    filter.city = QStringLiteral("Addis Ababa");
    // Fiction in Addis Ababa means i % 20 == 0, where an assigned rate is 5 or 15; these bounds
    // admit only 15.
    filter.minPrice = 6;
    filter.maxPrice = 20;
    filter.sort = ListSortOption::priceHighLow;
    for (auto _ : state)
        benchmark::DoNotOptimize(offers.visible(filter));
}
BENCHMARK(BM_RentalsSearchCategoryCityRateSort)->Unit(benchmark::kMillisecond);

void BM_RentalsSearchNoMatch(benchmark::State &state)
{
    const RentalVisibleItems offers(rentalBenchOffers());
    ListFilter filter;
    // No generated title, author, category or city contains this text.
    filter.query = QStringLiteral("zzz");
    for (auto _ : state)
        benchmark::DoNotOptimize(offers.visible(filter));
}
BENCHMARK(BM_RentalsSearchNoMatch)->Unit(benchmark::kMillisecond);

void BM_RentalsTitleSort(benchmark::State &state)
{
    const RentalVisibleItems offers(rentalBenchOffers());
    ListFilter filter;
    filter.sort = ListSortOption::titleAz;
    for (auto _ : state)
        benchmark::DoNotOptimize(offers.visible(filter));
}
BENCHMARK(BM_RentalsTitleSort)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
