#include <QLabel>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/navigation/main_shell.h"
#include "core/navigation/shell_navigation.h"
#include "core/platform/reader_window_mode.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/test_pages.h"

using namespace kiru;

namespace {

ShellBranch branch(const QString &path, RouteList children = {})
{
    ShellBranch result;
    result.initialLocation = path;
    result.routes = {{path, test::namedPage(path), std::move(children), {}}};
    return result;
}

// A shell of five branches with an injected clock, exit and go-home record.
struct ShellFixture {
    std::chrono::milliseconds now{100000};
    int exits = 0;
    int homeReturns = 0;
    int headerBuilds = 0;
    ReaderWindowMode mode{std::make_shared<test::AgreeingReaderHost>()};
    QPointer<MainShell> shell;
    std::unique_ptr<AppRouter> router;

    ShellFixture()
    {
        RouterConfig config;
        config.branches = {
            branch(QStringLiteral("/home")),
            branch(QStringLiteral("/books"), {{QStringLiteral(":id"), test::namedPage("detail"), {}, {}}}),
            branch(QStringLiteral("/community")), branch(QStringLiteral("/digitals")),
            branch(QStringLiteral("/profile"))};
        config.rootRoutes = {{QStringLiteral("/login"), test::namedPage("login"), {}, {}}};
        config.shellBuilder = [this](ShellNavigation &navigation) {
            MainShellOptions options;
            options.headerBuilder = [this](ShellNavigation &, bool wide, QWidget *parent) {
                ++headerBuilds;
                auto *header = new QLabel(wide ? QStringLiteral("wide") : QStringLiteral("compact"), parent);
                header->setObjectName(QStringLiteral("header"));
                return header;
            };
            options.clock = [this] { return now; };
            options.exitApp = [this] { ++exits; };
            options.onGoHome = [this] { ++homeReturns; };
            options.readerMode = &mode;
            shell = new MainShell(navigation, options);
            return shell.data();
        };
        router = std::make_unique<AppRouter>(config);
        router->view()->resize(1280, 800);
        router->start();
    }

    void back() { test::runTask(shell->onShellBack()); }
    QString header() const { return shell->header() ? qobject_cast<QLabel *>(shell->header())->text() : QString(); }
    bool hintShown() const { return shell->findChild<QLabel *>(QStringLiteral("shellExitHint"))->isVisible(); }
};

} // namespace

class TestMainShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backPopsThenGoesHomeThenAsksToExit()
    {
        ShellFixture f;
        f.router->view()->show();
        f.router->go(QStringLiteral("/books/5"));
        f.back();
        QCOMPARE(f.router->location(), QStringLiteral("/books"));

        f.router->goBranch(3);
        f.back();
        QCOMPARE(f.router->currentBranch(), 0);
        QCOMPARE(f.homeReturns, 1);
        QCOMPARE(f.exits, 0);

        f.back();
        QVERIFY(f.hintShown());
        QCOMPARE(f.shell->findChild<QLabel *>(QStringLiteral("shellExitHint"))->text(),
                 QStringLiteral("Press back again to exit"));
        f.now += std::chrono::milliseconds(1500);
        f.back();
        QCOMPARE(f.exits, 1);
    }

    void aLateSecondPressShowsTheHintAgain()
    {
        ShellFixture f;
        f.back();
        f.now += std::chrono::milliseconds(2000);
        f.back();
        QCOMPARE(f.exits, 0);
        f.now += std::chrono::milliseconds(1999);
        f.back();
        QCOMPARE(f.exits, 1);
    }

    void poppingForgetsTheHint()
    {
        ShellFixture f;
        f.back(); // hint shown
        f.router->push(QStringLiteral("/home"));
        f.now += std::chrono::milliseconds(500);
        f.back(); // pops the pushed page and forgets the press
        QCOMPARE(f.router->shellBranchDepth(), 1);
        f.back();
        QCOMPARE(f.exits, 0);
    }

    void mouseBackButtonGoesBack()
    {
        ShellFixture f;
        f.router->go(QStringLiteral("/books/5"));
        QTest::mouseClick(f.shell, Qt::BackButton);
        QCOMPARE(f.router->location(), QStringLiteral("/books"));
    }

    // Built while the shell has no size yet, the header would be the compact
    // one, replaced by the wide one as soon as the window is laid out.
    void headerIsBuiltOnceAtTheRealWidth()
    {
        ShellFixture f;
        QCOMPARE(f.headerBuilds, 0);
        f.router->view()->show();
        QCOMPARE(f.header(), QStringLiteral("wide"));
        QCOMPARE(f.headerBuilds, 1);
    }

    void headerFollowsWidthAndFullScreen()
    {
        ShellFixture f;
        f.router->view()->show();
        QWidget *wide = f.shell->header();
        f.router->view()->resize(991, 700);
        QCOMPARE(f.header(), QStringLiteral("compact"));
        QWidget *compact = f.shell->header();
        f.router->view()->resize(992, 700);
        QCOMPARE(f.header(), QStringLiteral("wide"));
        // Each is built once and kept (with what the user left in it) while
        // the window goes over the width and back.
        f.router->view()->resize(991, 700);
        QCOMPARE(f.shell->header(), compact);
        QVERIFY(!wide->isVisible());
        f.router->view()->resize(992, 700);
        QCOMPARE(f.shell->header(), wide);
        QVERIFY(!compact->isVisible());
        QCOMPARE(f.headerBuilds, 2);

        f.router->view()->resize(1600, 700);
        QWidget *branches = f.router->shell()->branchesView();
        QTRY_COMPARE(branches->width(), MainShell::kMaxContentWidth);

        test::runTask(f.mode.setFullScreen(true));
        QCOMPARE(f.header(), QStringLiteral("wide")); // changes on the next frame
        QTRY_VERIFY(!f.shell->header());
        QTRY_COMPARE(branches->width(), 1600);
        QVERIFY(!wide->isVisible());
        test::runTask(f.mode.release());
        QTRY_COMPARE(f.header(), QStringLiteral("wide"));
        QCOMPARE(f.shell->header(), wide);
        QCOMPARE(f.headerBuilds, 2);
    }
};

KIRU_TEST_MAIN(TestMainShell)
#include "tst_main_shell.moc"
