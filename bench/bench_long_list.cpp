// The long list: the whole app opens "/books" against the sample web service
// (run as its own process, so its drawing is not counted) serving many
// listings with real-size cover photos, and scrolls the list from top to end
// at a steady pace, loading every page on the way. Reports the time of each
// frame (the scroll step and all the work of the GUI thread it brings:
// binding cards, pictures arriving, painting) as p50/p95, the GUI thread's
// CPU time per frame (which the machine's load blurs less), and the
// process's peak memory.
//
//   bench_long_list [--listings N] [--cover-size WxH] [--step PX] [--size WxH]

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSize>
#include <QStringList>
#include <QTextStream>
#include <algorithm>

#include "app_bench_support.h"

namespace {

using namespace kiru::bench;

constexpr qint64 kGiveUpMs = 15 * 60 * 1000;

} // namespace

int main(int argc, char *argv[])
{
    const QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("Pixels scrolled per frame."),
                                        QStringLiteral("PX"), QStringLiteral("60"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                        QStringLiteral("1280x800"));
    BooksBench bench(argc, argv, QStringLiteral("kiru-bench-long-list"), {stepOption, sizeOption});
    QTextStream &out = bench.out;
    QTextStream &err = bench.err;

    const int listings = bench.listings();
    const int step = std::max(1, bench.value(stepOption).toInt());
    const QStringList size = bench.value(sizeOption).split(QLatin1Char('x'));
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());
    if (listings < 1 || windowSize.isEmpty()) {
        err << "bad --listings or --size\n";
        return 2;
    }

    if (!bench.start(windowSize))
        return 1;
    kiru::CatalogGridView *grid = bench.run().grid();
    const double startMemory = currentMemoryMb();

    // Frames at a steady pace; whatever the GUI thread has to do between
    // them (pages and pictures arriving) is done in the next frame and
    // counted there.
    QList<double> frames;
    QList<double> frameCpu;
    QElapsedTimer total;
    total.start();
    QScrollBar *bar = grid->verticalScrollBar();
    int still = 0;
    while (total.elapsed() < kGiveUpMs) {
        QElapsedTimer frame;
        frame.start();
        const double cpuStart = threadCpuMs();
        bar->setValue(bar->value() + step);
        QCoreApplication::processEvents();
        const qint64 busy = frame.nsecsElapsed();
        frames.append(double(busy) / 1e6);
        frameCpu.append(threadCpuMs() - cpuStart);
        // At the end once every listing is in the grid and nothing moves.
        const bool atEnd = bar->value() >= bar->maximum() && grid->count() >= listings;
        still = atEnd ? still + 1 : 0;
        if (still > 30)
            break;
        sleepRestOfFrame(busy);
    }
    const bool finished = still > 30;

    out << "listings " << grid->count() << " of " << listings << ", covers " << bench.coverSize() << ", window "
        << windowSize.width() << "x" << windowSize.height() << ", " << step << " px per frame\n";
    out << "frames " << frames.size() << " in " << total.elapsed() / 1000.0 << " s"
        << (finished ? "" : " (gave up before the end)") << "\n";
    out << QStringLiteral("frame time p50 %1 ms, p95 %2 ms, max %3 ms\n")
               .arg(percentile(frames, 0.5), 0, 'f', 2)
               .arg(percentile(frames, 0.95), 0, 'f', 2)
               .arg(percentile(frames, 1.0), 0, 'f', 2);
    out << QStringLiteral("GUI thread CPU per frame p50 %1 ms, p95 %2 ms, max %3 ms\n")
               .arg(percentile(frameCpu, 0.5), 0, 'f', 2)
               .arg(percentile(frameCpu, 0.95), 0, 'f', 2)
               .arg(percentile(frameCpu, 1.0), 0, 'f', 2);
    out << QStringLiteral("memory: %1 MB with the first page, %2 MB at the end, peak %3 MB\n")
               .arg(startMemory, 0, 'f', 1)
               .arg(currentMemoryMb(), 0, 'f', 1)
               .arg(peakMemoryMb(), 0, 'f', 1);
    out.flush();
    bench.run().stop();
    return finished ? 0 : 1;
}
