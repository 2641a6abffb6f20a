// Header switches: the whole app opens "/home" against the sample web
// service (run as its own process, so its drawing is not counted), then
// clicks the header's entries one after the other, twice. Reports, for each
// click, the wall time and the GUI thread's CPU time from the click to the
// end of the first frame painted after it (the switch the user sees). The
// first round builds the pages; in the second every page has been visited
// before. The sample account is signed in, as "Delivery" asks for it: signed
// out, its sign-in page would take the place of the header and its pages.
//
//   bench_header_switch [--settle MS] [--size WxH]
//
// With KIRU_PERF_ENTRY=LABEL and KIRU_PERF_CONTROL=FIFO, it tells
// `perf record -D -1 --control fifo:FIFO` to record that entry's switches
// alone.

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/kiru_books_app.h"
#include "bench_process.h"
#include "core/constants/app_config.h"
#include "core/navigation/app_router.h"
#include "core/platform/start_heap.h"
#include "core/widgets/desktop/website_desktop_header.h"
#include "run_container.h"
#include "sample_store.h"

namespace {

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside a running event loop nothing deletes what was deleted
        // later: the pages a switch removed would stay alive to the end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
}

struct Session {
    QString token;
    int userId = 0;
};

// Signs the sample account in through the service's own sign-in.
std::optional<Session> signIn(const QString &baseUrl)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/api/login.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("email"), QLatin1String(kiru::sample::SampleStore::kSampleEmail)},
                           {QStringLiteral("password"), QLatin1String(kiru::sample::SampleStore::kSamplePassword)}};
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    wait.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    const QString token = answer.value(QStringLiteral("token")).toString();
    if (reply->error() != QNetworkReply::NoError || token.isEmpty())
        return std::nullopt;
    return Session{token, answer.value(QStringLiteral("user")).toObject().value(QStringLiteral("user_id")).toInt()};
}

// Notes each frame the window paints (an update request delivered).
class FrameWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const kiru::snap::FreshImageCache imageCache;
    kiru::prepareStartHeap(kiru::kStartHeapBytes);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kiru-bench-header-switch"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption settleOption(QStringLiteral("settle"),
                                          QStringLiteral("Time given to each page to load after its switch."),
                                          QStringLiteral("MS"), QStringLiteral("1500"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                        QStringLiteral("1280x800"));
    parser.addOption(settleOption);
    parser.addOption(sizeOption);
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int settleMs = parser.value(settleOption).toInt();
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());

    const quint16 port = kiru::bench::freePort();
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(QStringLiteral(KIRU_SAMPLE_SERVICE_PATH), {QStringLiteral("--port"), QString::number(port)});
    if (!service.waitForStarted() || !kiru::bench::waitForService(port)) {
        err << "the sample web service did not start\n";
        return 1;
    }
    const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    kiru::AppConfig::overrideApiBaseUrl(baseUrl);
    const std::optional<Session> session = signIn(baseUrl);
    if (!session) {
        err << "the sample account could not sign in\n";
        return 1;
    }
    kiru::snap::RunContainer container;
    if (!container.init(baseUrl, session->token, session->userId))
        return 1;

    auto root = std::make_unique<kiru::KiruBooksApp>(kiru::sl(), nullptr, QStringLiteral("/home"));
    root->resize(windowSize);
    root->show();
    settle(3 * settleMs);
    // The header shown now: a page outside the shell (sign-in) takes the
    // shell and its header away.
    const auto shownHeader = [&root]() -> kiru::WebsiteDesktopHeader * {
        for (auto *header : root->findChildren<kiru::WebsiteDesktopHeader *>()) {
            if (header->isVisible())
                return header;
        }
        return nullptr;
    };
    kiru::WebsiteDesktopHeader *header = shownHeader();
    if (!header) {
        err << "no desktop header (is the window narrower than 992?)\n";
        return 1;
    }
    FrameWatch frames;
    // Widgets ask for a frame with an update request to their window's
    // widget (and the platform window's own, when it drives the frames).
    root->installEventFilter(&frames);
    root->windowHandle()->installEventFilter(&frames);

    // From the first entry's page ("/home") through the others and back to
    // it, so each round ends where it began.
    QStringList labels;
    for (const QPushButton *button : header->findChildren<QPushButton *>(QStringLiteral("navEntry")))
        labels.append(button->text());
    labels.append(labels.takeFirst());

    const QString profileLabel = qEnvironmentVariable("KIRU_PERF_ENTRY");
    QFile perfControl(qEnvironmentVariable("KIRU_PERF_CONTROL"));
    if (!profileLabel.isEmpty())
        perfControl.open(QIODevice::WriteOnly | QIODevice::Unbuffered);

    out << "round  entry                 wall ms   cpu ms\n";
    QList<double> visitedAgain;
    for (int round = 1; round <= 2; ++round) {
        for (const QString &label : labels) {
            header = shownHeader();
            QPushButton *button = header ? header->navEntry(label) : nullptr;
            if (!button) {
                err << (header ? "no header entry " : "no header on show for ") << label << "\n";
                return 1;
            }
            const bool profiled = !profileLabel.isEmpty() && label == profileLabel && perfControl.isOpen();
            if (profiled) {
                perfControl.write("enable\n");
                perfControl.flush();
            }
            frames.painted = false;
            QElapsedTimer wall;
            const double cpuStart = kiru::bench::threadCpuMs();
            wall.start();
            button->click();
            while (!frames.painted && wall.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            const double wallMs = double(wall.nsecsElapsed()) / 1e6;
            const double cpuMs = kiru::bench::threadCpuMs() - cpuStart;
            if (profiled) {
                perfControl.write("disable\n");
                perfControl.flush();
            }
            out << qSetFieldWidth(7) << Qt::left << round << qSetFieldWidth(20) << label << qSetFieldWidth(0)
                << Qt::right << qSetFieldWidth(9) << QString::number(wallMs, 'f', 1) << QString::number(cpuMs, 'f', 1)
                << qSetFieldWidth(0) << "\n";
            out.flush();
            if (round == 2)
                visitedAgain.append(wallMs);
            settle(settleMs);
        }
    }
    std::sort(visitedAgain.begin(), visitedAgain.end());
    out << "visited before: max " << QString::number(visitedAgain.last(), 'f', 1) << " ms, median "
        << QString::number(visitedAgain.at(visitedAgain.size() / 2), 'f', 1) << " ms\n";
    root.reset();
    service.kill();
    service.waitForFinished();
    return 0;
}
