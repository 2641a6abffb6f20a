// My listings loads all of a seller's listings at once and filters them on
// every keystroke of its search: the work of one keystroke over a
// bookstore's 2,000 listings, with and without a change of order, and the
// reading of their texts once per load.

#include <benchmark/benchmark.h>

#include "core/widgets/filters/list_filter.h"
#include "features/selling/presentation/pages/seller_listings_visible.h"

using namespace kiru;

namespace {

QList<SellerListingEntity> bookstoreListings()
{
    QList<SellerListingEntity> listings;
    listings.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        SellerListingEntity listing;
        listing.bookId = i + 1;
        listing.title = QStringLiteral("Fikir Eske Mekabir, volume %1").arg(2000 - i);
        listing.authorName = i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu");
        listing.status = i % 5 == 0 ? QStringLiteral("sold") : QStringLiteral("available");
        listing.interestCount = i % 4;
        listings.append(listing);
    }
    return listings;
}

void BM_FilterByQuery(benchmark::State &state)
{
    const SellerListingsVisible listings(bookstoreListings());
    ListFilter filter;
    filter.query = QStringLiteral("haddis");
    for (auto _ : state)
        benchmark::DoNotOptimize(listings.visible(filter));
}
BENCHMARK(BM_FilterByQuery);

void BM_FilterByStatusSortedByTitle(benchmark::State &state)
{
    const SellerListingsVisible listings(bookstoreListings());
    ListFilter filter;
    filter.status = QStringLiteral("available");
    filter.sort = ListSortOption::titleAz;
    for (auto _ : state)
        benchmark::DoNotOptimize(listings.visible(filter));
}
BENCHMARK(BM_FilterByStatusSortedByTitle);

// Reading the texts once per load.
void BM_SellerListingsReadOnce(benchmark::State &state)
{
    const QList<SellerListingEntity> items = bookstoreListings();
    for (auto _ : state)
        benchmark::DoNotOptimize(SellerListingsVisible(items));
}
BENCHMARK(BM_SellerListingsReadOnce);

} // namespace

BENCHMARK_MAIN();
