// The lottery's draws tab searches, filters and sorts every draw on the page
// at each keystroke, then shows the first batch of the tiles it keeps: both
// over 1,000 draws.

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <benchmark/benchmark.h>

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

// The tab's list as a keystroke rebuilds it at a width: the column with its
// first batch of tiles, laid out and painted once.
void BM_LotteryDrawTilesLayout(benchmark::State &state)
{
    const QList<LotteryDrawEntity> draws = visibleLotteryDraws(lotteryBenchDraws(), ListFilter{});
    int built = 0;
    for (auto _ : state) {
        ScrollColumn list = makeScrollColumn(QMargins(0, 8, 0, 16), 820);
        auto *column = new BatchedColumn(list, int(draws.size()), [&draws](int index) {
            return lotteryDrawTile(
                draws.at(index), false, [] {}, [] {});
        });
        list.scroll->resize(int(state.range(0)), 800);
        list.scroll->show();
        QCoreApplication::processEvents();
        QImage frame(list.scroll->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        list.scroll->render(&painter);
        built = column->built();
        delete list.scroll;
    }
    state.counters["tiles"] = built;
}
BENCHMARK(BM_LotteryDrawTilesLayout)->Arg(1280)->Arg(420)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
