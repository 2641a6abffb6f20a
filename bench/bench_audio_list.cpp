// The audio marketplace loads every audio book at once and searches,
// filters and sorts them on every keystroke: one keystroke's work over
// 2,000 audio books, and the once-per-load reading of them.

#include <benchmark/benchmark.h>

#include "core/widgets/filters/list_filter.h"
#include "features/audio/presentation/widgets/audio_cards.h"

using namespace kiru;

namespace {

// Times AudioVisibleItems on one fixed set of books: first building it from the list, then calling
// visible() under four different filters. Each benchmark makes its books before the loop, so that
// work is not counted. The four filter runs also build the AudioVisibleItems beforehand and reuse
// it in every pass, so their times leave the reading out.
QList<AudioBookEntity> audioBenchBooks()
{
    const char *const categories[] = {"Fiction", "History", "Children", "Religion"};
    const char *const narrators[] = {"Tigist Alemu", "Abebe Balcha", "Meron Haile", "Dawit Tesfaye", "Hana Bekele"};
    QList<AudioBookEntity> books;
    books.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        AudioBookEntity book;
        book.audioBookId = i + 1;
        // The part number runs down from 2000 to 1 while the id runs up, so a title sort never
        // starts from a list already in title order.
        book.title = QStringLiteral("Fikir Eske Mekabir, part %1").arg(2000 - i);
        book.authorName = i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu");
        book.category = QString::fromLatin1(categories[i % 4]);
        // Every sixth book, from the first, keeps the entity's default narrator: i = 5 gets Tigist
        // Alemu, i = 6 gets none.
        if (i % 6)
            book.narrator = QString::fromLatin1(narrators[i % 5]);
        books.append(book);
    }
    return books;
}

void BM_AudioReadBooks(benchmark::State &state)
{
    const QList<AudioBookEntity> books = audioBenchBooks();
    // The temporary is built and destroyed within each pass, so its teardown is part of the
    // measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioVisibleItems(books));
}
BENCHMARK(BM_AudioReadBooks)->Unit(benchmark::kMillisecond);

void BM_AudioSearchNarrator(benchmark::State &state)
{
    const AudioVisibleItems books(audioBenchBooks());
    ListFilter filter;
    // The narrator Tigist Alemu is on 333 books: the 400 with i divisible by 5, less the 67 also
    // divisible by 6.
    filter.query = QStringLiteral("tigist");
    for (auto _ : state)
        benchmark::DoNotOptimize(books.visible(filter));
}
BENCHMARK(BM_AudioSearchNarrator)->Unit(benchmark::kMillisecond);

void BM_AudioSearchCategoryAndTitleSort(benchmark::State &state)
{
    const AudioVisibleItems books(audioBenchBooks());
    ListFilter filter;
    filter.query = QStringLiteral("haddis");
    // Fiction falls on i divisible by 4, which is even, so all 500 such books carry the author's
    // Latin spelling.
    filter.category = QStringLiteral("Fiction");
    filter.sort = ListSortOption::titleAz;
    for (auto _ : state)
        benchmark::DoNotOptimize(books.visible(filter));
}
BENCHMARK(BM_AudioSearchCategoryAndTitleSort)->Unit(benchmark::kMillisecond);

void BM_AudioSearchNoMatch(benchmark::State &state)
{
    const AudioVisibleItems books(audioBenchBooks());
    ListFilter filter;
    // No text that audioBenchBooks sets contains this.
    filter.query = QStringLiteral("zzz");
    for (auto _ : state)
        benchmark::DoNotOptimize(books.visible(filter));
}
BENCHMARK(BM_AudioSearchNoMatch)->Unit(benchmark::kMillisecond);

void BM_AudioTitleSort(benchmark::State &state)
{
    const AudioVisibleItems books(audioBenchBooks());
    ListFilter filter;
    filter.sort = ListSortOption::titleAz;
    for (auto _ : state)
        benchmark::DoNotOptimize(books.visible(filter));
}
BENCHMARK(BM_AudioTitleSort)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
