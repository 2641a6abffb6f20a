// The lottery's draws tab searches, filters and sorts every draw on the page
// at each keystroke, then shows the first batch of the tiles it keeps: both
// over 1,000 draws. And the tab scrolled to its end, frame by frame.

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <time.h>

#include "core/widgets/filters/list_filter.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "features/lottery/presentation/pages/lottery_page.h"
#include "features/lottery/presentation/widgets/batched_column.h"
#include "features/lottery/presentation/widgets/lottery_tiles.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

QList<LotteryDrawEntity> lotteryBenchDraws()
{
    const char *const statuses[] = {"active", "upcoming", "drawn", " Completed ", "closed"};
    QList<LotteryDrawEntity> draws;
    draws.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        LotteryDrawEntity draw;
        draw.drawId = i + 1;
        draw.drawName = QStringLiteral("Giveaway number %1").arg(i);
        draw.prizeTitle = QStringLiteral("Fikir Eske Mekabir, volume %1").arg(1000 - i);
        draw.authorName = i % 2 ? QStringLiteral("ሀዲስ ዓለማየሁ") : QStringLiteral("Haddis Alemayehu");
        draw.status = QString::fromLatin1(statuses[i % 5]);
        draw.endDate = QStringLiteral("2026-12-%1 18:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        draw.createdAt = QStringLiteral("2026-%1-01 10:00:00").arg(1 + (i * 7) % 12, 2, 10, QLatin1Char('0'));
        draw.totalTickets = i % 40;
        if (i % 5 >= 2)
            draw.winnerName = QStringLiteral("Winner %1").arg(i);
        if (i % 9 == 0)
            draw.userTicketId = i;
        draws.append(draw);
    }
    return draws;
}

// One keystroke: a search with a status, a search nothing matches, the
// ticket flag alone, and no criterion (the priority sort alone).
ListFilter lotteryBenchFilter(int64_t which)
{
    ListFilter filter;
    switch (which) {
    case 0:
        filter.query = QStringLiteral("mekabir");
        filter.status = QStringLiteral("drawn");
        break;
    case 1:
        filter.query = QStringLiteral("zzz");
        break;
    case 2:
        filter.hasTicket = true;
        break;
    default:
        break;
    }
    return filter;
}

void BM_LotteryVisibleDraws(benchmark::State &state)
{
    const QList<LotteryDrawEntity> draws = lotteryBenchDraws();
    const ListFilter filter = lotteryBenchFilter(state.range(0));
    qsizetype kept = 0;
    for (auto _ : state) {
        const QList<LotteryDrawEntity> visible = visibleLotteryDraws(draws, filter);
        kept = visible.size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = double(kept);
}
BENCHMARK(BM_LotteryVisibleDraws)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

QWidget *lotteryBenchTile(const QList<LotteryDrawEntity> &draws, int index)
{
    return lotteryDrawTile(
        draws.at(index), false, [] {}, [] {});
}

// A shown window at a width standing for the page: the lists are built in
// it, as the page builds them in its shown tab (a new window each time would
// measure the system's mapping of its buffers, about 25 ms at 1280 px).
struct LotteryBenchHost {
    QWidget window;
    QVBoxLayout *column = new QVBoxLayout(&window);
    QImage frame;

    explicit LotteryBenchHost(int width) : frame(width, 800, QImage::Format_ARGB32_Premultiplied)
    {
        column->setContentsMargins(0, 0, 0, 0);
        window.resize(width, 800);
        window.show();
        QCoreApplication::processEvents();
    }

    void add(QScrollArea *list)
    {
        column->addWidget(list);
        list->show();
    }

    void paint(QScrollArea *list)
    {
        QPainter painter(&frame);
        list->render(&painter);
    }
};

// The tab's list as a keystroke rebuilds it at a width: the column with the
// tiles the page builds at once, laid out and painted once.
void BM_LotteryDrawTilesLayout(benchmark::State &state)
{
    const QList<LotteryDrawEntity> draws = visibleLotteryDraws(lotteryBenchDraws(), ListFilter{});
    LotteryBenchHost host(int(state.range(0)));
    int built = 0;
    for (auto _ : state) {
        ScrollColumn list = makeScrollColumn(QMargins(0, 8, 0, 16), 820);
        BatchedColumn *column =
            lotteryDrawColumn(list, int(draws.size()), [&draws](int index) { return lotteryBenchTile(draws, index); });
        host.add(list.scroll);
        QCoreApplication::processEvents();
        host.paint(list.scroll);
        built = column->built();
        state.PauseTiming();
        delete list.scroll;
        state.ResumeTiming();
    }
    state.counters["tiles"] = built;
}
BENCHMARK(BM_LotteryDrawTilesLayout)->Arg(1280)->Arg(420)->Unit(benchmark::kMillisecond)->Iterations(8);

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentileOf(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(qsizetype(fraction * double(values.size() - 1) + 0.5));
}

// The tab opened on 200 draws in the shown window and scrolled to its end
// at 60 px a frame: a frame is one turn of the event loop (tiles built and
// laid out) and the view painted. Reports the GUI thread's CPU time per frame: the first
// frame, p95 and the slowest.
void BM_LotteryDrawsScroll(benchmark::State &state)
{
    QList<LotteryDrawEntity> draws = visibleLotteryDraws(lotteryBenchDraws(), ListFilter{});
    draws.resize(200);
    QList<double> frames;
    double first = 0;
    LotteryBenchHost host(int(state.range(0)));
    for (auto _ : state) {
        ScrollColumn list = makeScrollColumn(QMargins(0, 8, 0, 16), 820);
        const auto frame = [&](const std::function<void()> &step) {
            const double start = threadCpuMs();
            step();
            QCoreApplication::processEvents();
            host.paint(list.scroll);
            return threadCpuMs() - start;
        };
        BatchedColumn *column = nullptr;
        first = frame([&] {
            column = lotteryDrawColumn(list, int(draws.size()),
                                       [&draws](int index) { return lotteryBenchTile(draws, index); });
            host.add(list.scroll);
        });
        QScrollBar *bar = list.scroll->verticalScrollBar();
        int still = 0;
        // Bounded: a list that never reaches its end still reports.
        for (int shown = 0; still < 3 && shown < 5000; ++shown) {
            frames.append(frame([bar] { bar->setValue(bar->value() + 60); }));
            still = column->built() == draws.size() && bar->value() == bar->maximum() ? still + 1 : 0;
        }
        state.PauseTiming();
        delete list.scroll;
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
    state.counters["frames"] = double(frames.size());
    state.counters["p95_ms"] = percentileOf(frames, 0.95);
    state.counters["max_ms"] = percentileOf(frames, 1.0);
}
BENCHMARK(BM_LotteryDrawsScroll)->Arg(1280)->Arg(420)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
