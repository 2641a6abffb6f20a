// What the benchmarks that run the whole app against the sample web service
// share: the process's start and options, the service and the app on
// "/books", the GUI thread's CPU clock, the frames' pace, waiting for a
// condition, and percentiles. For programs that define
// KIRU_SAMPLE_SERVICE_PATH and link kiru_snap_support.

#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/kiru_books_app.h"
#include "bench_process.h"
#include "core/constants/app_config.h"
#include "core/navigation/app_router.h"
#include "core/platform/start_heap.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "run_container.h"

namespace kiru::bench {

// The pace of the benchmarks that drive frames: 60 a second.
constexpr qint64 kFrameBudgetNs = 16'666'667;

// Sleeps out the rest of a frame whose work took busyNs.
inline void sleepRestOfFrame(qint64 busyNs)
{
    if (busyNs < kFrameBudgetNs)
        QThread::usleep(static_cast<unsigned long>((kFrameBudgetNs - busyNs) / 1000));
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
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

inline double percentile(QList<double> values, double fraction)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = qsizetype(fraction * double(values.size() - 1) + 0.5);
    return values.at(std::clamp<qsizetype>(index, 0, values.size() - 1));
}

// Before the QApplication: offscreen unless told otherwise, and the main
// heap taken up front as the app takes it, so the memory measured is the
// app's.
inline void prepareBenchProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareStartHeap(kStartHeapBytes);
}

// The options of the sample web service's listings, with --help.
struct ServiceOptions {
    explicit ServiceOptions(QCommandLineParser &parser)
    {
        parser.addHelpOption();
        parser.addOption(listings);
        parser.addOption(cover);
    }

    QCommandLineOption listings{QStringLiteral("listings"), QStringLiteral("Listings served."), QStringLiteral("N"),
                                QStringLiteral("2000")};
    QCommandLineOption cover{QStringLiteral("cover-size"), QStringLiteral("Size of the cover photos."),
                             QStringLiteral("WxH"), QStringLiteral("1200x1680")};
};

// The sample web service in its own process (so its drawing is not
// counted), the app's container pointed at it, and the whole app on
// "/books" with its first cards in.
class BooksAppRun {
public:
    ~BooksAppRun() { stop(); }

    // False, with the reason written to err, when a part did not start.
    bool start(int listings, const QString &coverSize, QSize windowSize, QTextStream &err)
    {
        const quint16 port = freePort();
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(QStringLiteral(KIRU_SAMPLE_SERVICE_PATH),
                        {QStringLiteral("--port"), QString::number(port), QStringLiteral("--listings"),
                         QString::number(listings), QStringLiteral("--cover-size"), coverSize});
        if (!m_service.waitForStarted() || !waitForService(port)) {
            err << "the sample web service did not start\n";
            return false;
        }
        const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        AppConfig::overrideApiBaseUrl(baseUrl);
        if (!m_container.init(baseUrl))
            return false;
        m_root = std::make_unique<KiruBooksApp>(sl(), nullptr, QStringLiteral("/books"));
        m_root->resize(windowSize);
        m_root->show();
        const bool loaded = waitUntil(
            [this] {
                QWidget *page = m_root->router().currentPage();
                m_grid = page ? page->findChild<CatalogGridView *>() : nullptr;
                return m_grid && m_grid->isVisible() && m_grid->count() > 0;
            },
            60000);
        if (!loaded)
            err << "the book list did not load\n";
        return loaded;
    }

    KiruBooksApp &root() { return *m_root; }
    CatalogGridView *grid() const { return m_grid; }

    void stop()
    {
        m_root.reset();
        if (m_service.state() != QProcess::NotRunning) {
            m_service.terminate();
            m_service.waitForFinished(3000);
        }
    }

private:
    QProcess m_service;
    snap::RunContainer m_container;
    std::unique_ptr<KiruBooksApp> m_root;
    CatalogGridView *m_grid = nullptr;
};

// A benchmark of the whole app on "/books" up to its first measurement: an
// image cache of its own (every cover fetched and decoded, none from an
// earlier run), the process prepared as the app's, the QApplication, and
// the service's options parsed with the program's own. start() then brings
// up the service and the app.
class BooksBench {
public:
    BooksBench(int &argc, char **argv, const QString &name, const QList<QCommandLineOption> &options)
        : m_app(argc, argv)
    {
        QApplication::setApplicationName(name);
        for (const QCommandLineOption &option : options)
            m_parser.addOption(option);
        m_parser.process(m_app);
    }

    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    int listings() const { return m_parser.value(m_service.listings).toInt(); }
    QString coverSize() const { return m_parser.value(m_service.cover); }

    // False, with the reason written to err, when a part did not start.
    bool start(QSize windowSize) { return m_run.start(listings(), coverSize(), windowSize, err); }
    BooksAppRun &run() { return m_run; }

    QTextStream out{stdout};
    QTextStream err{stderr};

private:
    // Before the QApplication, as prepareBenchProcess asks.
    struct PreparedProcess {
        PreparedProcess() { prepareBenchProcess(); }
    };

    snap::FreshImageCache m_imageCache;
    PreparedProcess m_prepared;
    QApplication m_app;
    QCommandLineParser m_parser;
    ServiceOptions m_service{m_parser};
    BooksAppRun m_run;
};

} // namespace kiru::bench
