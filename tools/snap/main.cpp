// Renders one app location to a PNG without a display: starts the sample web
// service in this process, points the app at it, opens the location in the
// root view offscreen, waits until the update check has ended and its page
// has loaded, and saves a picture.
// With a milestone switch it times start-up instead (to the first paint, the
// first content or every cover in view) and exits there. A developer tool,
// not part of the product.

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/kiru_books_app.h"
#include "content_watch.h"
#include "core/constants/app_config.h"
#include "core/navigation/app_router.h"
#include "core/platform/start_heap.h"
#include "core/theme/system_fonts.h"
#include "core/updates/app_update_gate.h"
#include "page_ready_wait.h"
#include "run_container.h"
#include "sample_routes.h"

namespace {

struct SnapOptions {
    QString location;
    QString output;
    QSize size{1280, 800};
    bool signedIn = false;
    // A start-up measurement: exit at this milestone, printing its time.
    std::optional<kiru::snap::Milestone> milestone;
    // A sample web service already running (its pictures drawn outside this
    // process), instead of one started here.
    QString serviceUrl;
    QString focus;      // a control to give the keyboard focus before the picture
    bool press = false; // then press Enter on it (opens its pop-up)
};

const char *const kUsage = "usage: kiru-snap LOCATION [OUT.png] [WIDTHxHEIGHT] [--signed-in] "
                           "[--first-paint | --first-content | --covers] [--service URL] [--require-update] "
                           "[--listings N] [--cover-size WxH] [--delay MS] "
                           "[--focus NAME [--press]]\n";

// The first shown control named so: by object name, accessible name or text.
QWidget *findControl(QWidget *root, const QString &name)
{
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        if (widget->isVisible() &&
            (widget->objectName() == name || widget->accessibleName() == name || (button && button->text() == name)))
            return widget;
    }
    return nullptr;
}

// Gives the control the focus as Tab would (the focus ring shows), and
// presses Enter on it when asked.
bool focusControl(QWidget *root, const SnapOptions &options)
{
    QWidget *control = findControl(root, options.focus);
    if (!control)
        return false;
    root->activateWindow();
    QApplication::setActiveWindow(root);
    control->setFocus(Qt::TabFocusReason);
    if (options.press) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &enter);
    }
    return true;
}

// The window with the pop-up windows that are open over it.
QImage pictureWithPopups(QWidget *root)
{
    QImage picture = root->grab().toImage();
    QPainter painter(&picture);
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != root && window->isVisible() && window->windowType() == Qt::Popup)
            painter.drawPixmap(window->pos() - root->pos(), window->grab());
    }
    return picture;
}

bool parseSize(const QString &text, QSize &size)
{
    const QStringList parts = text.toLower().split(QLatin1Char('x'));
    bool wOk = false, hOk = false;
    if (parts.size() != 2)
        return false;
    const int w = parts[0].toInt(&wOk), h = parts[1].toInt(&hOk);
    if (!wOk || !hOk || w < 200 || h < 200 || w > 8000 || h > 8000)
        return false;
    size = QSize(w, h);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures always come from this run's service, and start-up
    // measurements start from an empty cache.
    kiru::snap::FreshImageCache imageCache;
    // As the app does.
    kiru::prepareStartHeap(kiru::kStartHeapBytes);
    kiru::AppFonts::startReadingSystemFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kiru-snap"));
    QApplication::setOrganizationName(QStringLiteral("Kiru Books Snap"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders an app location to a PNG, or times its start-up."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("location"), QStringLiteral("App location, e.g. /home"));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("PNG file to write"));
    parser.addPositionalArgument(QStringLiteral("size"), QStringLiteral("WIDTHxHEIGHT (default 1280x800)"),
                                 QStringLiteral("[size]"));
    const QCommandLineOption signedInOption(QStringLiteral("signed-in"),
                                            QStringLiteral("Sign in as the sample account first."));
    const QCommandLineOption firstPaintOption(QStringLiteral("first-paint"),
                                              QStringLiteral("Exit at the window's first paint, printing its time."));
    const QCommandLineOption firstContentOption(
        QStringLiteral("first-content"),
        QStringLiteral("Exit at the first frame showing the page's loaded content (a card in a grid), "
                       "printing its time."));
    const QCommandLineOption coversOption(
        QStringLiteral("covers"), QStringLiteral("Exit once every picture in view is painted, printing the time."));
    const QCommandLineOption serviceOption(
        QStringLiteral("service"), QStringLiteral("Use the sample web service running at URL (measurements only)."),
        QStringLiteral("URL"));
    const QCommandLineOption focusOption(
        QStringLiteral("focus"), QStringLiteral("Give the keyboard focus to a control (object or accessible name)."),
        QStringLiteral("name"));
    const QCommandLineOption pressOption(QStringLiteral("press"),
                                         QStringLiteral("Press Enter on the --focus control (opens its pop-up)."));
    for (const QCommandLineOption &option :
         {signedInOption, firstPaintOption, firstContentOption, coversOption, serviceOption, focusOption, pressOption})
        parser.addOption(option);
    kiru::sample::addSampleSwitches(parser);
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    SnapOptions options;
    options.signedIn = parser.isSet(signedInOption);
    options.serviceUrl = parser.value(serviceOption);
    options.focus = parser.value(focusOption);
    options.press = parser.isSet(pressOption);
    const int milestones =
        int(parser.isSet(firstPaintOption)) + int(parser.isSet(firstContentOption)) + int(parser.isSet(coversOption));
    if (parser.isSet(firstPaintOption))
        options.milestone = kiru::snap::Milestone::firstPaint;
    else if (parser.isSet(firstContentOption))
        options.milestone = kiru::snap::Milestone::firstContent;
    else if (parser.isSet(coversOption))
        options.milestone = kiru::snap::Milestone::covers;
    kiru::sample::SampleOptions sampleOptions;
    QString switchError;
    const bool switchesOk = kiru::sample::readSampleSwitches(parser, sampleOptions, switchError);
    const bool external = !options.serviceUrl.isEmpty();
    const bool sampleSwitches = sampleOptions.listings > 0 || sampleOptions.delayMs > 0 ||
                                sampleOptions.requireUpdate || parser.isSet(QStringLiteral("cover-size"));
    if (!switchesOk)
        err << switchError << "\n";
    if (!switchesOk || milestones > 1 || args.size() < (options.milestone ? 1 : 2) || args.size() > 3 ||
        (args.size() == 3 && !parseSize(args[2], options.size)) ||
        (external && (!options.milestone || options.signedIn || sampleSwitches))) {
        err << kUsage;
        if (external)
            err << "--service is for measurements, without --signed-in or switches of the sample service\n";
        return 2;
    }
    options.location = args[0];
    options.output = args.value(1);

    kiru::httpkit::LoopbackHttpServer server;
    kiru::sample::SampleStore store;
    kiru::sample::SampleContext context{server, store, sampleOptions};
    if (!external) {
        kiru::sample::registerAllRoutes(context);
        if (!server.listen(0)) {
            err << "could not start the sample web service\n";
            return 1;
        }
    }
    const QString baseUrl = external ? options.serviceUrl : server.baseUrl();
    kiru::AppConfig::overrideApiBaseUrl(baseUrl);

    std::optional<QString> token;
    std::optional<int> userId;
    if (options.signedIn) {
        const auto *account = store.accountByEmail(QString::fromLatin1(kiru::sample::SampleStore::kSampleEmail));
        if (!account) {
            err << "the sample account is missing\n";
            return 1;
        }
        token = store.issueToken(account->id);
        userId = account->id;
    }
    kiru::snap::RunContainer container;
    if (!container.init(baseUrl, token, userId))
        return 1;

    auto root = std::make_unique<kiru::KiruBooksApp>(kiru::sl(), nullptr, options.location);
    root->resize(options.size);
    if (options.milestone) {
        const kiru::snap::Milestone milestone = *options.milestone;
        auto *watch = new kiru::snap::ContentWatch(
            clock, root->router(), milestone,
            [milestone, &imageCache, &container](qint64 ms, int pictures) {
                {
                    QTextStream out(stdout);
                    if (milestone == kiru::snap::Milestone::firstPaint)
                        out << "first paint after " << ms << " ms\n";
                    else if (milestone == kiru::snap::Milestone::firstContent)
                        out << "first content after " << ms << " ms\n";
                    else
                        out << "covers in view painted after " << ms << " ms (" << pictures << " pictures)\n";
                }
                // The process ends at the milestone, as the bare window does at
                // its first paint: timed from outside, a run is then start-up
                // only, without the loads still under way and the teardown.
                // Only the run's own folders are cleaned up first.
                QTimer::singleShot(0, qApp, [&imageCache, &container] {
                    std::fflush(stdout);
                    imageCache.remove();
                    container.removeFolder();
                    std::_Exit(0);
                });
            },
            root.get());
        qApp->installEventFilter(watch);
    }
    // A start-up measurement that never reaches its milestone says why
    // instead of waiting for ever (a required update covers the page).
    const int limitMs = 30000 + 8 * sampleOptions.delayMs;
    QTimer::singleShot(limitMs, qApp, [&] {
        if (!options.milestone)
            return;
        const kiru::AppUpdateGate *gate = kiru::AppUpdateGate::of(root->router().view());
        const QString missing = gate && gate->pending()
                                    ? QStringLiteral("an update is required: its card covers the page")
                                    : kiru::snap::PageReadyWait::whatIsMissing(*root, server);
        err << "kiru-snap: the milestone was not reached within " << limitMs / 1000 << " s"
            << (missing.isEmpty() ? QString() : QStringLiteral(": ") + missing) << "\n";
        err.flush();
        std::fflush(stderr);
        std::_Exit(1);
    });
    root->show();
    if (options.milestone)
        return app.exec();

    int status = 0;
    const auto save = [&] {
        if (!pictureWithPopups(root.get()).save(options.output, "PNG")) {
            err << "could not write " << options.output << "\n";
            status = 1;
        } else {
            QTextStream(stdout) << "wrote " << options.output << "\n";
        }
        QCoreApplication::quit();
    };
    kiru::snap::PageReadyWait::Limits limits;
    limits.limitMs = limitMs;
    const auto giveUp = [&](const QString &reason) {
        err << "kiru-snap: gave up on " << options.location << " after " << limitMs / 1000 << " s: " << reason
            << "; no picture written\n";
        status = 1;
        QCoreApplication::quit();
    };
    const kiru::snap::PageReadyWait waiter(
        *root, server, limits,
        [&] {
            root->resize(options.size);
            if (options.focus.isEmpty())
                return save();
            if (!focusControl(root.get(), options)) {
                err << "no shown control named " << options.focus << "\n";
                status = 1;
                QCoreApplication::quit();
                return;
            }
            // The ring and any pop-up settle in the next turns of the loop.
            QTimer::singleShot(300, qApp, save);
        },
        giveUp);
    app.exec();
    return status;
}
