// Resizing the window over a long book list: the whole app opens "/books"
// against the sample web service (its own process) serving many listings
// with real-size cover photos, loads every page, stops in the middle of the
// list once its covers are in, and resizes the window in steps: jumps
// between 1000x700, 1600x900 and 900x650 and back, then a drag from
// 1000x700 to 1600x900 and back in small steps at 60 frames a second. A
// step's GUI work is the resize with all it brings on the GUI thread and the
// first repaint of the whole window; reported as p50/p95/max of its wall
// time and of the GUI thread's CPU time, with the slowest frame of those
// that follow a step until the list is still (covers asked for again at
// their new size). The first round of jumps is also printed step by step:
// there the window meets each size for the first time.
//
//   bench_books_resize [--listings N] [--cover-size WxH] [--rounds N]
//                      [--steps jumps|drag|both]
//
// --steps runs one kind alone (for a profile of it).

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QScrollBar>
#include <QSize>
#include <QTextStream>
#include <algorithm>

#include "app_bench_support.h"
#include "core/widgets/images/image_cache.h"

namespace {

using namespace kiru::bench;

// How long the frames after a step are followed: past the covers' wait for
// the size to settle and their decoding at the new size.
constexpr int kSettleMs = 600;

// Frames at a steady pace for a while; the slowest frame's wall time.
double runFrames(int ms)
{
    double slowest = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QElapsedTimer frame;
        frame.start();
        QCoreApplication::processEvents();
        const qint64 busy = frame.nsecsElapsed();
        slowest = std::max(slowest, double(busy) / 1e6);
        sleepRestOfFrame(busy);
    }
    return slowest;
}

struct Steps {
    QList<double> wall;
    QList<double> cpu;
    QList<double> after;

    // One step: the resize and the whole window's first repaint, then the
    // frames that follow at a steady pace.
    void resize(QWidget &window, QSize size, int followMs)
    {
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        measured(window, size);
        wall.append(double(clock.nsecsElapsed()) / 1e6);
        cpu.append(threadCpuMs() - cpuStart);
        sleepRestOfFrame(clock.nsecsElapsed());
        if (followMs > 0)
            after.append(runFrames(followMs));
    }

    // What a step times, a function of its own for profiles (e.g. callgrind
    // --collect-atstart=no --toggle-collect='*Steps::measured*').
    [[gnu::noinline]] static void measured(QWidget &window, QSize size)
    {
        window.resize(size);
        QCoreApplication::processEvents();
        window.repaint();
    }

    void print(QTextStream &out, const QString &name) const
    {
        out << QStringLiteral("%1: %2 steps, wall p50 %3 ms, p95 %4 ms, max %5 ms; GUI thread CPU p50 %6 ms, p95 %7 ms")
                   .arg(name)
                   .arg(wall.size())
                   .arg(percentile(wall, 0.5), 0, 'f', 2)
                   .arg(percentile(wall, 0.95), 0, 'f', 2)
                   .arg(percentile(wall, 1.0), 0, 'f', 2)
                   .arg(percentile(cpu, 0.5), 0, 'f', 2)
                   .arg(percentile(cpu, 0.95), 0, 'f', 2);
        if (!after.isEmpty())
            out << QStringLiteral("; slowest frame after a step p50 %1 ms, max %2 ms")
                       .arg(percentile(after, 0.5), 0, 'f', 2)
                       .arg(percentile(after, 1.0), 0, 'f', 2);
        out << "\n";
    }

    // The first steps one by one: the window meets each size for the first
    // time there (new backing store, texts cut at a new width, the other
    // header shown the first time).
    void printFirst(QTextStream &out, const QString &name, qsizetype count) const
    {
        out << name << ", GUI thread CPU / wall ms:";
        for (qsizetype i = 0; i < std::min(count, cpu.size()); ++i)
            out << " " << QString::number(cpu[i], 'f', 1) << " / " << QString::number(wall[i], 'f', 1);
        out << "\n";
    }
};

} // namespace

int main(int argc, char *argv[])
{
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds of jumps and drags."),
                                          QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption stepsOption(QStringLiteral("steps"), QStringLiteral("jumps, drag or both."),
                                         QStringLiteral("KIND"), QStringLiteral("both"));
    BooksBench bench(argc, argv, QStringLiteral("kiru-bench-books-resize"), {roundsOption, stepsOption});
    QTextStream &out = bench.out;
    QTextStream &err = bench.err;

    const int listings = bench.listings();
    const int rounds = std::max(1, bench.value(roundsOption).toInt());
    if (listings < 1) {
        err << "bad --listings\n";
        return 2;
    }
    const QString kinds = bench.value(stepsOption);
    if (kinds != QLatin1String("both") && kinds != QLatin1String("jumps") && kinds != QLatin1String("drag")) {
        err << "bad --steps\n";
        return 2;
    }
    const bool withJumps = kinds != QLatin1String("drag");
    const bool withDrag = kinds != QLatin1String("jumps");

    const QSize start(1000, 700);
    if (!bench.start(start))
        return 1;
    kiru::KiruBooksApp &root = bench.run().root();
    kiru::CatalogGridView *grid = bench.run().grid();
    // Every page in: the end of the list asks for the next one.
    QScrollBar *bar = grid->verticalScrollBar();
    if (!waitUntil(
            [&] {
                bar->setValue(bar->maximum());
                return grid->count() >= listings;
            },
            10 * 60 * 1000)) {
        err << "only " << grid->count() << " listings loaded\n";
        return 1;
    }
    bar->setValue(bar->maximum() / 2);
    const auto still = [&] { return kiru::ImageCache::instance().pendingCount() == 0; };
    runFrames(300);
    waitUntil(still, 60000);
    runFrames(300);

    Steps jumps;
    Steps drag;
    const QList<QSize> jumpSizes{QSize(1600, 900), QSize(900, 650), QSize(1600, 900), start};
    constexpr int kDragSteps = 30;
    for (int round = 0; round < rounds; ++round) {
        for (const QSize &size : withJumps ? jumpSizes : QList<QSize>())
            jumps.resize(root, size, kSettleMs);
        for (int step = 1; withDrag && step <= 2 * kDragSteps; ++step) {
            const int along = step <= kDragSteps ? step : 2 * kDragSteps - step;
            drag.resize(root, QSize(1000 + along * 20, 700 + along * 200 / kDragSteps), 0);
        }
        runFrames(kSettleMs);
    }

    out << "listings " << grid->count() << " of " << listings << ", covers " << bench.coverSize()
        << ", first card in view " << bar->value() << " px down\n";
    if (withJumps) {
        jumps.print(out, QStringLiteral("jumps 1000x700 > 1600x900 > 900x650 > 1600x900 > 1000x700"));
        jumps.printFirst(out, QStringLiteral("first round of jumps"), jumpSizes.size());
    }
    if (withDrag)
        drag.print(out, QStringLiteral("drag 1000x700 <> 1600x900 in 20 px steps"));
    out.flush();
    bench.run().stop();
    return 0;
}
