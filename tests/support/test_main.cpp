#include "support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/platform/app_module.h"

namespace kiru::test {

namespace {

std::map<std::string, TestClassRunner> &testClasses()
{
    static std::map<std::string, TestClassRunner> classes;
    return classes;
}

void listTestClasses(const char *program)
{
    std::fprintf(stderr, "usage: %s TEST [Qt Test options]\nTEST is one of:\n", program);
    for (const auto &entry : testClasses())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
}

// Qt's own words when something fails or aborts a reply that has already
// failed.
constexpr QLatin1StringView kReplyFailedTwice("this method must only be called once");

QtMessageHandler testLogHandler = nullptr;
std::atomic<int> repliesFailedTwice{0};

void failOnReplyFailedTwice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (testLogHandler)
        testLogHandler(type, context, message);
    if (type != QtWarningMsg || !message.contains(kReplyFailedTwice))
        return;
    ++repliesFailedTwice;
    // A failure belongs to the test function under way; one outside any (or
    // on a worker thread) fails the program at its end.
    const QCoreApplication *app = QCoreApplication::instance();
    if (QTest::currentTestFunction() && app && QThread::currentThread() == app->thread())
        QTest::qFail("A network reply was failed a second time", __FILE__, __LINE__);
}

} // namespace

int runTestClass(QObject *testObject, int argc, char *argv[])
{
    // qInit starts Qt Test's log, which takes the messages: the check goes
    // after it and hands every message on to it.
    QTest::qInit(testObject, argc, argv);
    testLogHandler = qInstallMessageHandler(failOnReplyFailedTwice);
    int result = QTest::qRun();
    qInstallMessageHandler(testLogHandler);
    testLogHandler = nullptr;
    QTest::qCleanup();
    if (repliesFailedTwice > 0) {
        std::fprintf(stderr, "FAIL: %d network replies were failed a second time\n", repliesFailedTwice.load());
        result = result == 0 ? 1 : result;
    }
    return result;
}

bool registerTestClass(const char *sourceFile, TestClassRunner run)
{
    const QString name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName();
    const auto [it, added] = testClasses().emplace(name.toStdString(), run);
    if (!added) {
        std::fprintf(stderr, "two test classes are named %s\n", it->first.c_str());
        std::abort();
    }
    return true;
}

} // namespace kiru::test

int main(int argc, char *argv[])
{
    const auto &classes = kiru::test::testClasses();
    const auto found = argc > 1 ? classes.find(argv[1]) : classes.end();
    if (found == classes.end()) {
        if (argc > 1)
            std::fprintf(stderr, "no test named %s in this program\n", argv[1]);
        kiru::test::listTestClasses(argv[0]);
        return 2;
    }
    // Caches and settings kept under the application's name stay the class's
    // own: classes of one program run side by side.
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    // The app loads its modules from its own folder only; the tests run from
    // theirs.
    kiru::setAppModuleFolder(QStringLiteral(KIRU_BUILT_MODULE_DIR));
    // And every run starts with empty caches: pictures an earlier run kept on
    // disk would be shown without a request and hide what a test counts. The
    // media engine's list of its plugins stays in the user's caches, or every
    // run that plays a sound would scan the plugins again (seconds).
    const QString userCaches = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
    QTemporaryDir caches;
    if (caches.isValid()) {
        if (qEnvironmentVariableIsEmpty("GST_REGISTRY"))
            qputenv("GST_REGISTRY", QFile::encodeName(userCaches + QStringLiteral("/gstreamer-1.0/kiru-tests.bin")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(caches.path()));
    }
    // The class sees the program's name and the options after its own name,
    // as if it were a program of its own.
    std::vector<char *> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    return found->second(argc - 1, args.data());
}
