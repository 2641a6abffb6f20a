// The events list holds every past event in its "All" tab and each card
// carries a ticking countdown: one keystroke's search, filter and sort over
// 2,000 events, reading them once per load, and painting frames of the card
// grid while it scrolls (only the cards in view exist and tick).

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "core/widgets/events/event_countdown.h"
#include "features/events/presentation/widgets/event_card_grid.h"
#include "features/events/presentation/widgets/event_list_card.h"
#include "features/events/presentation/widgets/event_texts.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

// Builds the same mix of fields on each call, except that dates are relative to the current time.
// The remainders of i decide which optional fields are set, so the combinations overlap unevenly.
QList<EventEntity> eventsBenchItems()
{
    const char *const cities[] = {"Addis Ababa", "Hawassa", "Bahir Dar", "Adama", "Gondar"};
    const QDateTime now = QDateTime::currentDateTime();
    QList<EventEntity> events;
    events.reserve(2000);
    for (int i = 0; i < 2000; ++i) {
        EventEntity event;
        event.eventId = i + 1;
        event.title = QStringLiteral("Reading club, meeting %1").arg(2000 - i);
        // Events lie seven hours apart around now: i = 1000 starts now, i = 999 started seven
        // hours ago, and about half the list is past.
        event.eventDate = now.addSecs(qint64(i - 1000) * 3600 * 7).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Odd events end 7200 seconds, two hours, after they start; even ones keep no end date.
        if (i % 2)
            event.eventEndDate =
                now.addSecs(qint64(i - 1000) * 3600 * 7 + 7200).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        event.isOnline = i % 7 == 0;
        // Every third event names its city only inside the location: i = 6 gets "Hawassa,
        // Community Hall" and no city, while i = 1 gets the city "Hawassa".
        if (i % 3)
            event.city = QString::fromLatin1(cities[i % 5]);
        else
            event.location = QStringLiteral("%1, Community Hall").arg(QString::fromLatin1(cities[i % 5]));
        event.isFree = i % 4 == 0;
        // A paid event whose i is a multiple of 5, such as i = 5, has neither the free flag nor a
        // price. Otherwise prices stay within 50 to 949; i = 71 gives 50 + 923 % 900 = 73.
        if (!event.isFree && i % 5)
            event.ticketPrice = 50 + (i * 13) % 900;
        event.registeredCount = (i * 11) % 300;
        event.category = i % 2 ? QStringLiteral("Workshop") : QStringLiteral("Meetup");
        events.append(event);
    }
    return events;
}

ListFilter eventsBenchFilter(int64_t which)
{
    ListFilter filter;
    switch (which) {
    case 0: // a word, a city and a price order
        filter.query = QStringLiteral("club");
        // Lower case here against "Hawassa" in the events, so hits depend on a comparison that
        // ignores case.
        filter.city = QStringLiteral("hawassa");
        filter.sort = ListSortOption::priceHighLow;
        break;
    case 1:
        // This text occurs in none of the titles, places or categories built above: a search with
        // no hits.
        filter.query = QStringLiteral("zzz");
        break;
    case 2:
        filter.sort = ListSortOption::titleAz;
        break;
    default:
        // Free needs a multiple of 4 and online a multiple of 7, so both flags meet at every 28th
        // event, 72 of the 2,000.
        filter.isFreeOnly = true;
        filter.isOnlineOnly = true;
        break;
    }
    return filter;
}

void BM_EventsVisible(benchmark::State &state)
{
    // The facts are prepared outside the timed loop; BM_EventsReadOnce measures that step by
    // itself.
    const QList<ListRowFacts> rows = eventRowFacts(eventsBenchItems());
    const ListFilter filter = eventsBenchFilter(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(visibleListRows(rows, filter));
}
// Both ends are included, giving one run for each case of eventsBenchFilter; a new case needs a
// wider range here.
BENCHMARK(BM_EventsVisible)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_EventsReadOnce(benchmark::State &state)
{
    const QList<EventEntity> events = eventsBenchItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(eventRowFacts(events));
}
BENCHMARK(BM_EventsReadOnce)->Unit(benchmark::kMillisecond);

// One frame while scrolling: move, bind the cards coming into view, paint.
void BM_EventsGridFrame(benchmark::State &state)
{
    // The grid's callback holds this list by reference, so the list is declared first and outlives
    // the grid.
    const QList<EventEntity> events = eventsBenchItems();
    EventCardGrid grid([&events](EventListCard &card, int index) { card.setEvent(events.at(index)); });
    grid.resize(int(state.range(0)), 800);
    grid.show();
    grid.setCount(int(events.size()));
    // Delivers the pending show and layout events before timing starts and before the viewport's
    // size is taken for the image.
    QCoreApplication::processEvents();
    QImage frame(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = grid.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        // Wraps to the top near the end: with a maximum of 100 the values run 45, 90, 35. qMax
        // avoids a remainder by zero when there is nothing to scroll.
        value = (value + 45) % qMax(1, bar->maximum());
        bar->setValue(value);
        QPainter painter(&frame);
        grid.viewport()->render(&painter);
    }
    int ticking = 0;
    for (const EventListCard *card : grid.shownCards())
        ticking += card->countdown()->isTicking();
    state.counters["cards"] = grid.cardWidgetCount();
    state.counters["ticking"] = ticking;
}
BENCHMARK(BM_EventsGridFrame)->Arg(1280)->Arg(420)->Unit(benchmark::kMillisecond);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
