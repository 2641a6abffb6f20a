/*
 * Builds a DesktopPageNavigation bar around a router's view and drives its back, parent and reload
 * buttons with mouse clicks. A test that needs the bar creates its own BarFixture, which connects
 * router, bar and window mode, starts at /home and lets pending events run after a click, so the
 * checks see the settled location. GuardedPage plays a page that can refuse to be left; looking up
 * such a guard inside a page is also tested without a bar.
 */
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/navigation/page_leave_guard.h"
#include "core/platform/reader_window_mode.h"
#include "core/widgets/desktop/desktop_page_navigation.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/test_pages.h"

using namespace kiru;

namespace {

using test::GuardedPage;

// The bar is given *router and &mode, so both must exist before it and outlive it: mode and router
// are declared first, and the destructor drops the bar before the other members go.
struct BarFixture {
    ReaderWindowMode mode{std::make_shared<test::AgreeingReaderHost>()};
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<DesktopPageNavigation> bar;
    // Raised by the callback handed to the bar, so a test can tell a reload that went through from
    // one that was refused.
    int reloads = 0;

    BarFixture()
    {
        RouterConfig config;
        ShellBranch home;
        home.initialLocation = QStringLiteral("/home");
        home.routes = {{QStringLiteral("/home"), test::namedPage("home"), {}, {}}};
        ShellBranch books;
        books.initialLocation = QStringLiteral("/books");
        // /books/sell fits the ":id" pattern listed before it as well, yet it must open
        // GuardedPage; theTopPageMayRefuseToBeLeft relies on that with its cast.
        books.routes = {{QStringLiteral("/books"),
                         test::namedPage("books"),
                         {{QStringLiteral(":id"), test::namedPage("detail"), {}, {}},
                          {QStringLiteral("sell"), [](const RouteState &) { return new GuardedPage; }, {}, {}}},
                         {}}};
        config.branches = {home, books};
        router = std::make_unique<AppRouter>(config);
        bar = std::make_unique<DesktopPageNavigation>(
            *router, [view = router->view()](QWidget *) { return view; }, [this] { ++reloads; }, nullptr, &mode);
        bar->resize(800, 600);
        bar->show();
        router->start();
        settle();
    }
    ~BarFixture() { bar.reset(); }

    QToolButton *button(const char *name) const { return bar->findChild<QToolButton *>(QLatin1String(name)); }
    void click(const char *name)
    {
        QTest::mouseClick(button(name), Qt::LeftButton);
        settle();
    }
    // Handles what is already queued and does not wait for anything later, so changes that may
    // take longer are checked with the QTRY macros instead.
    static void settle() { QCoreApplication::processEvents(); }
};

} // namespace

class TestDesktopPageNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonsAreNamedForEveryone()
    {
        BarFixture f;
        for (const auto &[name, label] : {std::pair{"pageNavBack", "Back"}, std::pair{"pageNavParent", "Parent page"},
                                          std::pair{"pageNavReload", "Reload page"}}) {
            QCOMPARE(f.button(name)->toolTip(), QString::fromLatin1(label));
            QCOMPARE(f.button(name)->accessibleName(), QString::fromLatin1(label));
        }
        QCOMPARE(f.bar->findChild<QFrame *>(QStringLiteral("pageNavigationBar"))->height(),
                 DesktopPageNavigation::kBarHeight);
    }

    void onHomeBackWorksOnlyWhenThereIsAPageToPop()
    {
        BarFixture f;
        QVERIFY(!f.button("pageNavParent")->isEnabled());
        QVERIFY(!f.button("pageNavBack")->isEnabled());
        // Pushing the same path with another query adds a page to pop while the path stays at the
        // top level. That separates the two buttons: back becomes enabled, parent stays disabled.
        f.router->push(QStringLiteral("/home?again=1"));
        f.settle();
        QCOMPARE(f.router->location(), QStringLiteral("/home?again=1"));
        QVERIFY(!f.button("pageNavParent")->isEnabled());
        QVERIFY(f.button("pageNavBack")->isEnabled());
        f.click("pageNavBack");
        QCOMPARE(f.router->location(), QStringLiteral("/home"));
        QVERIFY(!f.button("pageNavBack")->isEnabled());
    }

    void parentAndBackWalkUpTheLocations()
    {
        BarFixture f;
        // Traced: /books/42 goes to /books by the parent button, then to /home by the back button,
        // which falls back to the parent because the depth is down to 1.
        f.router->go(QStringLiteral("/books/42"));
        f.settle();
        f.click("pageNavParent");
        QCOMPARE(f.router->location(), QStringLiteral("/books"));
        QCOMPARE(f.router->shellBranchDepth(), 1); // went there, no stack left above
        f.click("pageNavBack");                    // nothing to pop: goes to the parent
        QCOMPARE(f.router->location(), QStringLiteral("/home"));
    }

    void reloadBuildsThePageAfreshOncePerFrame()
    {
        BarFixture f;
        f.router->go(QStringLiteral("/books/42?tab=2"), QStringLiteral("from list"));
        f.settle();
        // A QPointer turns null once the old page is destroyed. A raw pointer could wrongly match
        // if the new page were allocated at the same address.
        const QPointer<QWidget> before = f.router->currentPage();
        // Clicked directly rather than through click(), which would settle in between. Both clicks
        // must fall before the events run, so that they merge into one reload and the progress
        // state can still be seen.
        QTest::mouseClick(f.button("pageNavReload"), Qt::LeftButton);
        QTest::mouseClick(f.button("pageNavReload"), Qt::LeftButton);
        QVERIFY(f.bar->isReloading());
        QVERIFY(f.bar->findChild<QWidget *>(QStringLiteral("pageNavReloadProgress"))->isVisible());
        QVERIFY(!f.router->view()->isVisible());
        f.settle();
        QCOMPARE(f.reloads, 1);
        QCOMPARE(f.bar->reloadCount(), 1);
        QVERIFY(!f.bar->isReloading());
        // A reload replaces only the page widget: the query and the extra value passed to go()
        // must survive it.
        QCOMPARE(f.router->location(), QStringLiteral("/books/42?tab=2"));
        QCOMPARE(f.router->currentExtra().toString(), QStringLiteral("from list"));
        QVERIFY(f.router->currentPage() != before.data());
        QVERIFY(f.router->currentPage()->isVisible());
    }

    void theTopPageMayRefuseToBeLeft()
    {
        BarFixture f;
        f.router->go(QStringLiteral("/books/sell"));
        f.settle();
        auto *form = dynamic_cast<GuardedPage *>(f.router->currentPage());
        QVERIFY(form);
        // The page refuses until allow is set, so each of the three buttons asks once and changes
        // nothing, which gives asked == 3 and no reload.
        f.click("pageNavBack");
        f.click("pageNavParent");
        f.click("pageNavReload");
        QCOMPARE(form->asked, 3);
        QCOMPARE(f.router->location(), QStringLiteral("/books/sell"));
        QCOMPARE(f.reloads, 0);
        form->allow = true;
        f.click("pageNavBack");
        QCOMPARE(f.router->location(), QStringLiteral("/books"));
    }

    void aGuardInsideThePageIsFound()
    {
        // The page itself is a plain QWidget, so the guard can only be found by searching its
        // children. The layout hands the label and the inner page to it as children, and they are
        // deleted with it.
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *inner = new GuardedPage;
        layout->addWidget(new QLabel(QStringLiteral("header")));
        layout->addWidget(inner);
        QCOMPARE(pageLeaveGuardOf(&page), static_cast<PageLeaveGuard *>(inner));
        const auto refused = test::runTask(confirmLeave(&page));
        QCOMPARE(*refused.value, false);
        QCOMPARE(inner->asked, 1);
        // A widget without any guard may be left freely: the lookup gives null and confirmLeave
        // answers true.
        QLabel plain;
        QCOMPARE(pageLeaveGuardOf(&plain), nullptr);
        QCOMPARE(*test::runTask(confirmLeave(&plain)).value, true);
    }

    void fullScreenHidesTheBar()
    {
        BarFixture f;
        auto *strip = f.bar->findChild<QFrame *>(QStringLiteral("pageNavigationBar"));
        test::runTask(f.mode.setFullScreen(true));
        QTRY_VERIFY(!strip->isVisible());
        // With the strip gone the view must fill the whole bar widget, not leave an empty band
        // where the strip was.
        QTRY_COMPARE(f.router->view()->height(), f.bar->height());
        test::runTask(f.mode.release());
        QTRY_VERIFY(strip->isVisible());
    }
};

KIRU_TEST_MAIN(TestDesktopPageNavigation)
#include "tst_desktop_page_navigation.moc"
