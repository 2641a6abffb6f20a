// The reviews list loads every review at once and searches, filters and
// sorts them on the page at every keystroke: one keystroke's work over
// 2,000 reviews.

#include <benchmark/benchmark.h>

#include "core/widgets/filters/list_filter.h"
#include "features/reviews/presentation/pages/reviews_visible.h"

using namespace kiru;

namespace {

QList<ReviewEntity> reviewsBenchItems()
{
    const char *const genres[] = {"Fiction", "History", "Poetry", "Science", "Biography"};
    QList<ReviewEntity> reviews;
    reviews.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        ReviewEntity review;
        review.reviewId = i + 1;
        review.bookTitle = QStringLiteral("Fikir Eske Mekabir, volume %1").arg(2000 - i);
        review.authorName = i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu");
        review.reviewTitle = QStringLiteral("A love that outlives everything (%1)").arg(i);
        if (i % 3)
            review.excerpt = QStringLiteral("Sweeping, patient and heartbreaking: a story that reads like the "
                                            "history of a whole country.");
        review.reviewBody = QStringLiteral("Long body text of the review that the list never searches.");
        review.genre = QString::fromLatin1(genres[i % 5]);
        review.rating = i % 6;
        review.likesCount = (i * 7) % 101;
        review.commentsCount = (i * 3) % 17;
        reviews.append(review);
    }
    return reviews;
}

// One keystroke's filter: a genre word with a minimum rating and the
// most-liked order, a search nothing matches, the A-Z order alone and a
// category alone.
ListFilter reviewsBenchFilter(int64_t which)
{
    ListFilter filter;
    switch (which) {
    case 0:
        filter.query = QStringLiteral("histor");
        filter.minRating = 3;
        filter.sort = ListSortOption::mostLiked;
        break;
    case 1:
        filter.query = QStringLiteral("zzz");
        break;
    case 2:
        filter.sort = ListSortOption::titleAz;
        break;
    default:
        filter.category = QStringLiteral("poetry");
        break;
    }
    return filter;
}

void BM_ReviewsVisible(benchmark::State &state)
{
    const ReviewsVisible reviews(reviewsBenchItems());
    const ListFilter filter = reviewsBenchFilter(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(reviews.visible(filter));
}
BENCHMARK(BM_ReviewsVisible)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Reading the texts once per load.
void BM_ReviewsReadOnce(benchmark::State &state)
{
    const QList<ReviewEntity> items = reviewsBenchItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReviewsVisible(items));
}
BENCHMARK(BM_ReviewsReadOnce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
