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

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <memory>

#include "app/kiru_books_app.h"
#include "bench_process.h"
#include "core/constants/app_config.h"
#include "core/navigation/app_router.h"
#include "core/platform/start_heap.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "run_container.h"

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

constexpr qint64 kFrameBudgetNs = 16'666'667;
constexpr qint64 kGiveUpMs = 15 * 60 * 1000;

double peakMemoryMb()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
#else
    return 0;
#endif
}

double currentMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.value(1).toDouble() * 4096 / (1024.0 * 1024.0);
}

// Runs the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

double percentile(QList<double> values, double fraction)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = qsizetype(fraction * double(values.size() - 1) + 0.5);
    return values.at(std::clamp<qsizetype>(index, 0, values.size() - 1));
}

kiru::CatalogGridView *gridOf(const kiru::AppRouter &router)
{
    QWidget *page = router.currentPage();
    return page ? page->findChild<kiru::CatalogGridView *>() : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const kiru::snap::FreshImageCache imageCache;
    // As the app does: the long list's memory is the app's, heap and all.
    kiru::prepareStartHeap(kiru::kStartHeapBytes);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kiru-bench-long-list"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption listingsOption(QStringLiteral("listings"), QStringLiteral("Listings served."),
                                            QStringLiteral("N"), QStringLiteral("2000"));
    const QCommandLineOption coverOption(QStringLiteral("cover-size"), QStringLiteral("Size of the cover photos."),
                                         QStringLiteral("WxH"), QStringLiteral("1200x1680"));
    const QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("Pixels scrolled per frame."),
                                        QStringLiteral("PX"), QStringLiteral("60"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                        QStringLiteral("1280x800"));
    for (const QCommandLineOption &option : {listingsOption, coverOption, stepOption, sizeOption})
        parser.addOption(option);
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const int listings = parser.value(listingsOption).toInt();
    const int step = std::max(1, parser.value(stepOption).toInt());
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());
    if (listings < 1 || windowSize.isEmpty()) {
        err << "bad --listings or --size\n";
        return 2;
    }

    const quint16 port = kiru::bench::freePort();
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(QStringLiteral(KIRU_SAMPLE_SERVICE_PATH),
                  {QStringLiteral("--port"), QString::number(port), QStringLiteral("--listings"),
                   QString::number(listings), QStringLiteral("--cover-size"), parser.value(coverOption)});
    if (!service.waitForStarted() || !kiru::bench::waitForService(port)) {
        err << "the sample web service did not start\n";
        return 1;
    }
    const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    kiru::AppConfig::overrideApiBaseUrl(baseUrl);
    kiru::snap::RunContainer container;
    if (!container.init(baseUrl))
        return 1;

    auto root = std::make_unique<kiru::KiruBooksApp>(kiru::sl(), nullptr, QStringLiteral("/books"));
    root->resize(windowSize);
    root->show();
    kiru::CatalogGridView *grid = nullptr;
    if (!waitUntil(
            [&] {
                grid = gridOf(root->router());
                return grid && grid->isVisible() && grid->count() > 0;
            },
            60000)) {
        err << "the book list did not load\n";
        return 1;
    }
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
        const double cpuStart = kiru::bench::threadCpuMs();
        bar->setValue(bar->value() + step);
        QCoreApplication::processEvents();
        const qint64 busy = frame.nsecsElapsed();
        frames.append(double(busy) / 1e6);
        frameCpu.append(kiru::bench::threadCpuMs() - cpuStart);
        // At the end once every listing is in the grid and nothing moves.
        const bool atEnd = bar->value() >= bar->maximum() && grid->count() >= listings;
        still = atEnd ? still + 1 : 0;
        if (still > 30)
            break;
        if (busy < kFrameBudgetNs)
            QThread::usleep(static_cast<unsigned long>((kFrameBudgetNs - busy) / 1000));
    }
    const bool finished = still > 30;

    out << "listings " << grid->count() << " of " << listings << ", covers " << parser.value(coverOption) << ", window "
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
    root.reset();
    service.terminate();
    service.waitForFinished(3000);
    return finished ? 0 : 1;
}
