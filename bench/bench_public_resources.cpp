// The community resources list grows by 12 cards per "Load more": the cost
// of adding one more page to a list of 25 pages (300 cards with
// thumbnails), laying it out and painting the frame in view, a frame while
// scrolling the long list, and the process's peak memory.

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "features/public_resources/presentation/cards/public_resource_card.h"
#include "widget_bench_main.h"

using namespace kiru;

namespace {

constexpr int kResourcesPerPage = 12;
constexpr int kResourcePages = 25;

PublicResource benchResource(int id)
{
    PublicResource resource;
    resource.resourceId = id;
    resource.title = QStringLiteral("Reading club, recorded talk number %1 about Oromay").arg(id);
    resource.youtubeVideoId = QStringLiteral("kiruRes%1").arg(id % 10000, 4, 10, QLatin1Char('0'));
    // Addresses nothing answers: every card shows its fallback picture.
    resource.thumbnailUrl = QStringLiteral("http://127.0.0.1:9/thumbs/%1.jpg").arg(id);
    resource.organizationName = QStringLiteral("Addis Readers Club");
    resource.venueName = QStringLiteral("National Theatre");
    resource.city = QStringLiteral("Addis Ababa");
    return resource;
}

struct ResourceListBench {
    ResourceListBench(int width)
    {
        scroll.setWidgetResizable(true);
        auto *content = new QWidget;
        column = new QVBoxLayout(content);
        column->setSpacing(12);
        scroll.setWidget(content);
        scroll.resize(width, 800);
        scroll.show();
    }
    void addPage()
    {
        for (int i = 0; i < kResourcesPerPage; ++i)
            column->addWidget(new PublicResourceCard(benchResource(++count), column->parentWidget()));
    }
    // Lets the pictures of the cards built so far finish asking (their
    // addresses answer nothing), so a timed step measures only itself.
    static void settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    void paintFrame(QImage &frame)
    {
        QCoreApplication::processEvents();
        QPainter painter(&frame);
        scroll.viewport()->render(&painter);
    }

    QScrollArea scroll;
    QVBoxLayout *column;
    int count = 0;
};

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One "Load more" at the end of 24 pages: 12 new cards, the layout of the
// whole column and the frame in view.
void BM_ResourcesLoadMorePage(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<ResourceListBench>(int(state.range(0)));
        for (int page = 1; page < kResourcePages; ++page)
            bench->addPage();
        QImage frame(bench->scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        bench->paintFrame(frame);
        ResourceListBench::settle();
        state.ResumeTiming();
        bench->addPage();
        bench->paintFrame(frame);
    }
    state.counters["peak_MiB"] = double(peakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_ResourcesLoadMorePage)->Arg(1280)->Arg(420)->Unit(benchmark::kMillisecond);

// The whole list of 300 cards built, laid out and painted once.
void BM_ResourcesBuild300(benchmark::State &state)
{
    for (auto _ : state) {
        auto bench = std::make_unique<ResourceListBench>(int(state.range(0)));
        for (int page = 0; page < kResourcePages; ++page)
            bench->addPage();
        QImage frame(bench->scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        bench->paintFrame(frame);
    }
    state.counters["peak_MiB"] = double(peakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_ResourcesBuild300)->Arg(1280)->Arg(420)->Unit(benchmark::kMillisecond);

// A frame while scrolling the 300 cards.
void BM_ResourcesScrollFrame(benchmark::State &state)
{
    ResourceListBench bench(int(state.range(0)));
    for (int page = 0; page < kResourcePages; ++page)
        bench.addPage();
    QImage frame(bench.scroll.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    bench.paintFrame(frame);
    ResourceListBench::settle();
    QScrollBar *bar = bench.scroll.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + 45) % qMax(1, bar->maximum());
        bar->setValue(value);
        QPainter painter(&frame);
        bench.scroll.viewport()->render(&painter);
    }
    state.counters["peak_MiB"] = double(peakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_ResourcesScrollFrame)->Arg(1280)->Arg(420)->Unit(benchmark::kMillisecond);

} // namespace

KIRU_WIDGET_BENCHMARK_MAIN()
