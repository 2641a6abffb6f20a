/*
 * Drives the shell widget inside a real router and checks what a back press does, which header
 * goes with the window's width and with full screen, and when each header is built. Every test
 * makes its own fixture, whose router creates the shell through a callback that hands it a clock
 * set by hand and counters in place of the exit and go-home actions. The time between two back
 * presses therefore moves when a test adds to the clock, while layout, full-screen changes and the
 * late header build run on the real event loop and are waited for.
 */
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

// The path serves as both the start location and the one top route, so the branch can resolve its
// own start. Children hang below that route: ":id" under "/books" matches "/books/5".
ShellBranch branch(const QString &path, RouteList children = {})
{
    ShellBranch result;
    result.initialLocation = path;
    result.routes = {{path, test::namedPage(path), std::move(children), {}}};
    return result;
}

// A shell of five branches with an injected clock, exit and go-home record.
struct ShellFixture {
    // The shell reads this through its clock callback, so adding to it is how a test lets time
    // pass without waiting.
    std::chrono::milliseconds now{100000};
    int exits = 0;
    int homeReturns = 0;
    int headerBuilds = 0;
    // Declared before the router, and so destroyed after it, because the shell is given a raw
    // pointer to this object.
    ReaderWindowMode mode{std::make_shared<test::AgreeingReaderHost>()};
    // Does not own the shell; the pointer turns null when the widget is deleted.
    QPointer<MainShell> shell;
    std::unique_ptr<AppRouter> router;

    // The other header is built after the start only in the test that is
    // about it.
    explicit ShellFixture(std::chrono::milliseconds otherHeaderDelay = std::chrono::hours(1))
    {
        RouterConfig config;
        config.branches = {
            branch(QStringLiteral("/home")),
            branch(QStringLiteral("/books"), {{QStringLiteral(":id"), test::namedPage("detail"), {}, {}}}),
            branch(QStringLiteral("/community")), branch(QStringLiteral("/digitals")),
            branch(QStringLiteral("/profile"))};
        config.rootRoutes = {{QStringLiteral("/login"), test::namedPage("login"), {}, {}}};
        // The callbacks capture this fixture by address, so it must stay where it was built. Tests
        // use the shell right after construction, which means this builder has to have run by the
        // end of start().
        config.shellBuilder = [this, otherHeaderDelay](ShellNavigation &navigation) {
            MainShellOptions options;
            options.headerBuilder = [this](ShellNavigation &, bool wide, QWidget *parent) {
                ++headerBuilds;
                // The label's text tells the two headers apart, while both share one object name
                // so that a test can find them together among the shell's children.
                auto *header = new QLabel(wide ? QStringLiteral("wide") : QStringLiteral("compact"), parent);
                header->setObjectName(QStringLiteral("header"));
                return header;
            };
            options.clock = [this] { return now; };
            options.exitApp = [this] { ++exits; };
            options.onGoHome = [this] { ++homeReturns; };
            options.readerMode = &mode;
            options.otherHeaderDelay = otherHeaderDelay;
            shell = new MainShell(navigation, options);
            return shell.data();
        };
        router = std::make_unique<AppRouter>(config);
        // The size is set before the start and lies above the 992 pixels at which the wide header
        // begins, so a fixture starts on the wide side.
        router->view()->resize(1280, 800);
        router->start();
    }

    // Runs the task to its end, so a test can check the result on the next line.
    void back() { test::runTask(shell->onShellBack()); }
    // Empty when the shell has no header, as in full screen.
    QString header() const { return shell->header() ? qobject_cast<QLabel *>(shell->header())->text() : QString(); }
    // A widget counts as visible only if its parents are shown too, so the router's view has to be
    // shown before this can be true.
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
        // This opens the child route above "/books", so the first press has a page to pop.
        f.router->go(QStringLiteral("/books/5"));
        f.back();
        QCOMPARE(f.router->location(), QStringLiteral("/books"));

        // Branch 3 is "/digitals", counted from zero. It stands at its root with nothing to pop,
        // so the press leads to branch 0 and calls the go-home action.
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
        // Exactly 2000 ms is already too late: the second press counts as a new first one and
        // restarts the wait. The third, 1999 ms after it, is in time and exits.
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
        // Pushing brings the branch to depth 2 and the next press back to 1. The press after that
        // comes 500 ms after the hint, so it would exit if the first press were still remembered.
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
        // The boundary is checked on both sides: 991 is still compact and 992 is wide.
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

        // Beyond the maximum the content stops growing with the window. Full screen lifts that
        // cap, which is why the same view later reaches all 1600 pixels.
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

    void theOtherHeaderIsBuiltHiddenAfterTheStart_data()
    {
        // Each row starts on one side of the boundary and names a width just across it, so both
        // headers get a turn as the one built late.
        QTest::addColumn<int>("startWidth");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("otherWidth");
        QTest::newRow("wide window") << 1280 << QStringLiteral("wide") << QStringLiteral("compact") << 991;
        QTest::newRow("narrow window") << 900 << QStringLiteral("compact") << QStringLiteral("wide") << 992;
    }

    void theOtherHeaderIsBuiltHiddenAfterTheStart()
    {
        QFETCH(int, startWidth);
        QFETCH(QString, first);
        QFETCH(QString, other);
        QFETCH(int, otherWidth);
        // Replaces the fixture's default of one hour, so the second header is built while the test
        // runs.
        ShellFixture f(std::chrono::milliseconds(30));
        f.router->view()->resize(startWidth, 700);
        f.router->view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.router->view()));
        QWidget *shown = f.shell->header();
        QCOMPARE(f.header(), first);
        QTRY_COMPARE(f.headerBuilds, 2);
        QLabel *built = nullptr;
        for (QLabel *header : f.shell->findChildren<QLabel *>(QStringLiteral("header"), Qt::FindDirectChildrenOnly)) {
            if (header != shown)
                built = header;
        }
        QVERIFY(built);
        QCOMPARE(built->text(), other);
        // It stays out of sight and takes no room, also after the layout's
        // next pass.
        QTest::qWait(50);
        QVERIFY(built->isHidden());
        QCOMPARE(f.shell->header(), shown);
        // The content starts right below the visible header, so the hidden one adds nothing to the
        // offset.
        QCOMPARE(f.router->shell()->branchesView()->mapTo(f.shell, QPoint(0, 0)).y(), shown->height());

        // The first crossing of the width shows it and builds nothing.
        f.router->view()->resize(otherWidth, 700);
        // Checked without waiting, as the headers must swap during the resize itself.
        QCOMPARE(f.shell->header(), built);
        QVERIFY(built->isVisible());
        QVERIFY(!shown->isVisible());
        QCOMPARE(f.headerBuilds, 2);
    }
};

KIRU_TEST_MAIN(TestMainShell)
#include "tst_main_shell.moc"
