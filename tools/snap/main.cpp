// Renders one app location to a PNG without a display: starts the sample web
// service in this process, points the app at it, opens the location in the
// root view offscreen, waits until its page has loaded and saves a picture.
// A developer tool, not part of the product.

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "app/kiru_books_app.h"
#include "core/constants/app_config.h"
#include "core/navigation/app_router.h"
#include "core/platform/secure_store.h"
#include "core/platform/url_launcher.h"
#include "core/storage/app_local_storage.h"
#include "injection_container.h"
#include "sample_routes.h"

namespace {

struct SnapOptions {
    QString location;
    QString output;
    QSize size{1280, 800};
    bool signedIn = false;
    bool firstPaint = false;
    bool requireUpdate = false;
    QString focus;      // a control to give the keyboard focus before the picture
    bool press = false; // then press Enter on it (opens its pop-up)
};

// Reports the first paint of the window, then quits.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(const QElapsedTimer &clock, QObject *parent) : QObject(parent), m_clock(clock) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTextStream(stdout) << "first paint after " << m_clock.elapsed() << " ms\n";
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    bool m_seen = false;
};

// Waits until the web service has been quiet for a while (the page has what
// it asked for), at least `minimum` and at most `maximum` long.
class QuietWaiter : public QObject {
public:
    QuietWaiter(kiru::httpkit::LoopbackHttpServer &server, std::function<void()> done) : m_done(std::move(done))
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(400);
        connect(&m_quiet, &QTimer::timeout, this, [this] { finish(); });
        connect(&server, &kiru::httpkit::LoopbackHttpServer::requestReceived, this, [this] { m_quiet.start(); });
        QTimer::singleShot(15000, this, [this] { finish(true); });
        m_quiet.start();
        m_clock.start();
    }

private:
    // Pages play their entrance animations for up to about a second: a
    // picture taken earlier shows them half-way.
    static constexpr qint64 kMinimumMs = 1300;

    void finish(bool timedOut = false)
    {
        if (m_finished)
            return;
        if (!timedOut && m_clock.elapsed() < kMinimumMs) {
            QTimer::singleShot(int(kMinimumMs - m_clock.elapsed()), this, [this] { finish(); });
            return;
        }
        m_finished = true;
        m_done();
    }

    std::function<void()> m_done;
    QTimer m_quiet;
    QElapsedTimer m_clock;
    bool m_finished = false;
};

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

// The token of this run only: the snap never touches the user's keychain.
class RunSecureStore : public kiru::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_return m_values.contains(key) ? std::optional<QString>(m_values.value(key)) : std::nullopt;
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        m_values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        m_values.remove(key);
        co_return;
    }

private:
    QHash<QString, QString> m_values;
};

// Pictures are taken offscreen: nothing is handed to a browser.
class NoBrowser : public kiru::UrlLauncher {
public:
    bool openUrl(const QUrl &url) override
    {
        QTextStream(stderr) << "not opened in a browser: " << url.toString(QUrl::RemoveQuery) << "\n";
        return false;
    }
};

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kiru-snap"));
    QApplication::setOrganizationName(QStringLiteral("Kiru Books Snap"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders an app location to a PNG."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("location"), QStringLiteral("App location, e.g. /home"));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("PNG file to write"));
    parser.addPositionalArgument(QStringLiteral("size"), QStringLiteral("WIDTHxHEIGHT (default 1280x800)"),
                                 QStringLiteral("[size]"));
    const QCommandLineOption signedInOption(QStringLiteral("signed-in"),
                                            QStringLiteral("Sign in as the sample account first."));
    const QCommandLineOption firstPaintOption(QStringLiteral("first-paint"),
                                              QStringLiteral("Exit right after the first paint, printing its time."));
    const QCommandLineOption requireUpdateOption(QStringLiteral("require-update"),
                                                 QStringLiteral("Let the sample web service require a newer build."));
    const QCommandLineOption focusOption(
        QStringLiteral("focus"), QStringLiteral("Give the keyboard focus to a control (object or accessible name)."),
        QStringLiteral("name"));
    const QCommandLineOption pressOption(QStringLiteral("press"),
                                         QStringLiteral("Press Enter on the --focus control (opens its pop-up)."));
    parser.addOption(focusOption);
    parser.addOption(pressOption);
    parser.addOption(signedInOption);
    parser.addOption(firstPaintOption);
    parser.addOption(requireUpdateOption);
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    SnapOptions options;
    options.signedIn = parser.isSet(signedInOption);
    options.firstPaint = parser.isSet(firstPaintOption);
    options.requireUpdate = parser.isSet(requireUpdateOption);
    options.focus = parser.value(focusOption);
    options.press = parser.isSet(pressOption);
    if (args.size() < (options.firstPaint ? 1 : 2) || args.size() > 3 ||
        (args.size() == 3 && !parseSize(args[2], options.size))) {
        err << "usage: kiru-snap LOCATION OUT.png [WIDTHxHEIGHT] [--signed-in] [--first-paint] [--require-update]"
               " [--focus NAME [--press]]\n";
        return 2;
    }
    options.location = args[0];
    options.output = args.value(1);

    kiru::httpkit::LoopbackHttpServer server;
    kiru::sample::SampleStore store;
    kiru::sample::SampleOptions sampleOptions;
    sampleOptions.requireUpdate = options.requireUpdate;
    kiru::sample::SampleContext context{server, store, sampleOptions};
    kiru::sample::registerAllRoutes(context);
    if (!server.listen(0)) {
        err << "could not start the sample web service\n";
        return 1;
    }
    kiru::AppConfig::overrideApiBaseUrl(server.baseUrl());

    QTemporaryDir settingsFolder;
    auto secureStore = std::make_shared<RunSecureStore>();
    if (options.signedIn) {
        const auto *account = store.accountByEmail(QString::fromLatin1(kiru::sample::SampleStore::kSampleEmail));
        if (!account) {
            err << "the sample account is missing\n";
            return 1;
        }
        secureStore->write(QString::fromLatin1(kiru::ApiClient::kTokenKey), store.issueToken(account->id));
    }
    kiru::ContainerConfig config;
    config.apiBaseUrl = QUrl(server.baseUrl());
    config.secureStore = secureStore;
    config.urlLauncher = std::make_shared<NoBrowser>();
    config.settingsFile = settingsFolder.filePath(QStringLiteral("settings.ini"));
    try {
        kiru::initDependencies(config);
    } catch (const kiru::KeyValueStoreError &error) {
        err << "could not open the settings: " << error.what() << "\n";
        return 1;
    }

    auto root = std::make_unique<kiru::KiruBooksApp>();
    root->resize(options.size);
    if (options.firstPaint)
        root->installEventFilter(new FirstPaintWatcher(clock, root.get()));
    root->show();
    root->router().go(options.location);
    if (options.firstPaint)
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
    QuietWaiter waiter(server, [&] {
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
    });
    app.exec();
    return status;
}
