// The local sample web service: answers the endpoints the app calls with
// sample data, on 127.0.0.1, so the app runs end to end without the real
// service. Not part of the product.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include "sample_routes.h"

int main(int argc, char *argv[])
{
    // The sample covers are drawn with QPainter, which needs a GUI
    // application; the service never shows a window, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kiru-sample-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kiru Books sample web service (loopback only)"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                                        QStringLiteral("N"), QStringLiteral("8765"));
    parser.addOption(portOption);
    kiru::sample::addSampleSwitches(parser);
    parser.process(app);

    kiru::sample::SampleOptions options;
    bool portOk = false;
    options.port = static_cast<quint16>(parser.value(portOption).toUInt(&portOk));

    QTextStream err(stderr);
    if (!portOk) {
        err << "Invalid --port value\n";
        return 2;
    }
    if (QString error; !kiru::sample::readSampleSwitches(parser, options, error)) {
        err << error << "\n";
        return 2;
    }

    kiru::httpkit::LoopbackHttpServer server;
    kiru::sample::SampleStore store;
    kiru::sample::SampleContext context{server, store, options};
    kiru::sample::registerAllRoutes(context);

    if (!server.listen(options.port)) {
        err << "Could not listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "Kiru Books sample web service on " << server.baseUrl() << "\n"
        << "Sample account: " << kiru::sample::SampleStore::kSampleEmail << " / "
        << kiru::sample::SampleStore::kSamplePassword << "\n";
    out.flush();
    return app.exec();
}
