/*
 * Drives an AppRouter through a small route table and checks which page is on top, what its
 * location is and how deep its branch's stack has become. Pages are told apart by object name, and
 * by pointer where a test has to know whether a widget was kept or built again. Each test makes
 * its own router from testConfig or guardedConfig, so no stack carries over from one to the next.
 * Form pages that count and answer leave questions, a recording observer and lists that count
 * refreshes show the side effects of a navigation. Pages taken away are deleted later, so tests
 * that check their deletion first let events run.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/page_stack.h"
#include "core/navigation/quiet_refresh.h"
#include "core/navigation/route_aware_observer.h"
#include "core/navigation/shell_navigation.h"
#include "core/utils/change_generation.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/test_pages.h"

using namespace kiru;

namespace {

// Gives an empty string when there is no page, so a failed navigation shows up as a failed
// comparison and not as a null access.
QString pageName(const AppRouter &router)
{
    return router.currentPage() ? router.currentPage()->objectName() : QString();
}

// Keeps a log of what one branch reports, as "kind page>previous", for example "push
// bookDetail>bookList". Names are copied when the event arrives, so the log can be compared after
// the pages are gone.
class RecordingObserver : public RouteObserver {
public:
    QStringList events;
    void didPush(QWidget *page, QWidget *previous) override { record(QStringLiteral("push"), page, previous); }
    void didPop(QWidget *page, QWidget *previous) override { record(QStringLiteral("pop"), page, previous); }
    void didRemove(QWidget *page, QWidget *previous) override { record(QStringLiteral("remove"), page, previous); }

private:
    void record(const QString &kind, QWidget *page, QWidget *previous)
    {
        // The page must not be null; the previous page may be, and is then written as "-", as for
        // the first page of a branch.
        events << kind + QLatin1Char(' ') + page->objectName() + QLatin1Char('>') +
                      (previous ? previous->objectName() : QStringLiteral("-"));
    }
};

// Two root routes, three branches; "/books" lists ":id" before its fixed
// children on purpose.
RouterConfig testConfig()
{
    RouterConfig config;
    // A route is written as path, page builder, child routes and an optional function giving the
    // page's identity; the empty braces leave the last two out.
    config.rootRoutes = {
        {QStringLiteral("/login"), test::namedPage(QStringLiteral("login")), {}, {}},
        {QStringLiteral("/webview"), test::namedPage(QStringLiteral("webview")), {}, {}},
    };
    ShellBranch home;
    home.initialLocation = QStringLiteral("/home");
    home.routes = {{QStringLiteral("/home"), test::namedPage(QStringLiteral("home")), {}, {}},
                   {QStringLiteral("/book-community/:type/:id"), test::namedPage(QStringLiteral("community")), {}, {}}};
    ShellBranch books;
    books.initialLocation = QStringLiteral("/books");
    // Child paths have no leading slash and are joined to their parent's: "edit" below ":id" below
    // "/books" is "/books/:id/edit".
    books.routes = {
        {QStringLiteral("/books"),
         test::namedPage(QStringLiteral("bookList")),
         {
             {QStringLiteral(":id"),
              test::namedPage(QStringLiteral("bookDetail")),
              {{QStringLiteral("edit"), test::namedPage(QStringLiteral("bookEdit")), {}, {}}},
              {}},
             {QStringLiteral("mine"), test::namedPage(QStringLiteral("myBooks")), {}, {}},
         },
         [](const RouteState &state) {
             // The list's identity is its search alone. "?search=atlas" and
             // "?search=atlas&q=other" both give "atlas" and share a page, while "?search=maps"
             // needs a new one.
             return state.query(QStringLiteral("search")).value_or(QStringLiteral("null"));
         }},
        {QStringLiteral("/new-released/:id"), test::namedPage(QStringLiteral("newRelease")), {}, {}},
    };
    ShellBranch profile;
    profile.initialLocation = QStringLiteral("/profile");
    profile.routes = {{QStringLiteral("/profile"),
                       test::namedPage(QStringLiteral("profile")),
                       {{QStringLiteral("edit"), test::namedPage(QStringLiteral("editProfile")), {}, {}}},
                       {}}};
    // The position here is the branch number the tests use: home is 0, books 1 and profile 2.
    // Changing the order would break the goBranch and currentBranch checks.
    config.branches = {home, books, profile};
    // Shown for a location that matches no route and for a redirect that does not settle.
    config.errorBuilder = test::namedPage(QStringLiteral("error"));
    return config;
}

// testConfig with a form with unsaved input at "/profile/edit" and on the
// root page "/login"; `guards` collects them as they are built.
RouterConfig guardedConfig(QList<QPointer<test::GuardedPage>> &guards)
{
    RouterConfig config = testConfig();
    // The list is captured by reference and written to whenever the router builds a form, so it
    // has to outlive the router; tests declare it first.
    const auto guarded = [&guards](const char *name) -> PageBuilder {
        return [&guards, name](const RouteState &) -> QWidget * {
            auto *page = new test::GuardedPage;
            page->setObjectName(QLatin1String(name));
            // Held as a QPointer, an entry turns null when its page is deleted, which is how tests
            // notice that a form is gone.
            guards.append(page);
            return page;
        };
    };
    // These indexes follow the order in testConfig: the first root route is "/login", and the
    // first child of the first route of branch 2 is "/profile/edit". Moving routes there means
    // changing them here.
    config.rootRoutes[0].builder = guarded("login");
    config.branches[2].routes[0].routes[0].builder = guarded("editProfile");
    return config;
}

// A list that counts the quiet refreshes it is asked for.
class RefreshingList : public QLabel, public QuietRefresh {
public:
    int refreshes = 0;
    void refreshQuietly() override { ++refreshes; }
};

// Adds up the questions put to forms that still exist. A deleted form adds nothing, not even
// questions it was asked earlier.
int questions(const QList<QPointer<test::GuardedPage>> &guards)
{
    int asked = 0;
    for (const auto &guard : guards)
        asked += guard ? guard->asked : 0;
    return asked;
}

} // namespace

// The slots share no members. What reaches beyond a single test is the signed-in reader, which its
// test clears again, and the count of sent changes, which keeps growing.
class TestAppRouter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nestedLocationsStackTheirAncestors()
    {
        AppRouter router(testConfig());
        // One go builds a page for each matched level, bookList, bookDetail and bookEdit, which
        // gives the depth of 3 checked below.
        router.go(QStringLiteral("/books/12/edit?from=list"));
        QCOMPARE(router.currentBranch(), 1);
        QCOMPARE(router.shellBranchDepth(), 3);
        QCOMPARE(pageName(router), QStringLiteral("bookEdit"));
        const RouteState *state = router.currentState();
        QCOMPARE(state->matchedLocation, QStringLiteral("/books/12/edit"));
        QCOMPARE(state->fullPath, QStringLiteral("/books/:id/edit"));
        QCOMPARE(state->pathParameter(QStringLiteral("id")), QStringLiteral("12"));
        QCOMPARE(state->query(QStringLiteral("from")), QStringLiteral("list"));

        QVERIFY(router.canPop());
        router.pop();
        QCOMPARE(pageName(router), QStringLiteral("bookDetail"));
        // Popping shortens the path by the child's part but leaves the query, so "from=list" is
        // still there on the detail page.
        QCOMPARE(router.location(), QStringLiteral("/books/12?from=list"));
        router.pop();
        QCOMPARE(pageName(router), QStringLiteral("bookList"));
        QVERIFY(!router.canPop());
        router.pop(); // nothing left to pop: stays
        QCOMPARE(pageName(router), QStringLiteral("bookList"));
    }

    void locationsMatchTheRightPage_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        // ":id" comes first in the table and would also match "mine", so this row fails if routes
        // are simply tried in order.
        QTest::newRow("fixed segment wins over :id") << "/books/mine"
                                                     << "myBooks";
        QTest::newRow(":id takes a number") << "/books/12"
                                            << "bookDetail";
        // Unescaped, the segment is " -3 "; the router hands it on without checking that it is a
        // number.
        QTest::newRow(":id takes blanks and a sign") << "/books/%20-3%20"
                                                     << "bookDetail";
        QTest::newRow(":id below it takes a number") << "/books/+7/edit"
                                                     << "bookEdit";
        // A parameter takes any segment; the page turns it into its id.
        QTest::newRow(":id takes a word") << "/books/minex"
                                          << "bookDetail";
        QTest::newRow(":id takes a number with letters") << "/books/12x"
                                                         << "bookDetail";
        QTest::newRow("a word as the id further down") << "/books/sell/edit"
                                                       << "bookEdit";
        QTest::newRow("other parameters take words") << "/book-community/audio/4"
                                                     << "community";
        QTest::newRow("beside another parameter") << "/book-community/audio/four"
                                                  << "community";
        QTest::newRow("top-level :id takes a word") << "/new-released/latest"
                                                    << "newRelease";
        QTest::newRow("parameter in a top-level path") << "/new-released/3"
                                                       << "newRelease";
        // One slash at the end is ignored, unlike the empty segment in the middle of "/books//12"
        // further down.
        QTest::newRow("trailing slash") << "/profile/"
                                        << "profile";
        QTest::newRow("root route") << "/login?next=%2Fwallet"
                                    << "login";
        QTest::newRow("unknown path") << "/wallet"
                                      << "error";
        // A match has to use up the whole path: "/profile/edit" exists, but nothing takes the
        // remaining "more".
        QTest::newRow("unknown child") << "/profile/edit/more"
                                       << "error";
        QTest::newRow("empty segment") << "/books//12"
                                       << "error";
        // A parameter needs a segment of its own, so "/new-released" does not match with an empty
        // id.
        QTest::newRow("no parameter value") << "/new-released"
                                            << "error";
    }
    void locationsMatchTheRightPage()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        AppRouter router(testConfig());
        router.go(location);
        QCOMPARE(pageName(router), page);
    }

    void errorPageKeepsTheFullLocation()
    {
        AppRouter router(testConfig());
        // The query stays in the location and the fragment "#top" is dropped. The error page
        // stands alone, without the shell.
        router.go(QStringLiteral("/about-us.php?x=1#top"));
        QCOMPARE(router.location(), QStringLiteral("/about-us.php?x=1"));
        QVERIFY(!router.currentState()->error.isEmpty());
        QVERIFY(!router.hasShell());
    }

    void goReplacesAndPushStacks()
    {
        AppRouter router(testConfig());
        router.go(QStringLiteral("/profile"));
        // This push adds one page to the stack of the current branch, so its depth goes from 1 to
        // 2, and the page counts as imperative.
        router.push(QStringLiteral("/profile/edit"));
        QCOMPARE(pageName(router), QStringLiteral("editProfile"));
        QCOMPARE(router.shellBranchDepth(), 2);
        QVERIFY(router.hasImperativeRouteAboveShell());
        // "/profile" is still below the pushed page; go sets the stack to exactly what the
        // location stands for, so the pushed page goes.
        router.go(QStringLiteral("/profile"));
        QCOMPARE(router.shellBranchDepth(), 1);
        QVERIFY(!router.hasImperativeRouteAboveShell());
    }

    // A page of another branch pushed from a page (a notification's
    // listing, the hub's "My Listings"): Back returns to where it was
    // pushed from, and the other branch keeps its own stack.
    void backAfterAPushIntoAnotherBranchReturnsWhereItCameFrom()
    {
        AppRouter router(testConfig());
        // Sets up two stacks: branch 1 rests at "/books/12" while branch 2 shows "/profile/edit".
        router.go(QStringLiteral("/books/12"));
        router.go(QStringLiteral("/profile/edit"));
        QWidget *from = router.currentPage();
        // The page belongs to branch 1 by its path, yet it lands on top of branch 2, the one on
        // screen; that is why the current branch stays 2.
        router.push(QStringLiteral("/books/mine"));
        QCOMPARE(router.currentBranch(), 2);
        QCOMPARE(pageName(router), QStringLiteral("myBooks"));
        QVERIFY(router.canPop());
        router.pop();
        QCOMPARE(router.location(), QStringLiteral("/profile/edit"));
        // The same widget, not merely the same location: the page below was kept alive under the
        // pushed one.
        QCOMPARE(router.currentPage(), from);
        router.goBranch(1);
        QCOMPARE(router.location(), QStringLiteral("/books/12"));
    }

    void branchesKeepTheirStacks()
    {
        AppRouter router(testConfig());
        router.go(QStringLiteral("/books/12"));
        QWidget *detail = router.currentPage();
        router.goBranch(0);
        QCOMPARE(router.location(), QStringLiteral("/home"));
        QCOMPARE(router.shellBranchDepth(), 1);
        router.goBranch(1);
        QCOMPARE(router.location(), QStringLiteral("/books/12"));
        // Comparing pointers shows that leaving the branch hid the page and did not build it
        // again.
        QCOMPARE(router.currentPage(), detail);
        // A branch never shown opens its initial location.
        router.goBranch(2);
        QCOMPARE(router.location(), QStringLiteral("/profile"));
    }

    void rootPagesCoverTheShell()
    {
        AppRouter router(testConfig());
        router.go(QStringLiteral("/books/12"));
        QWidget *detail = router.currentPage();
        // "/login" is a root route, so the push puts it above the whole shell and leaves the
        // branch stacks alive underneath.
        router.push(QStringLiteral("/login"));
        QVERIFY(router.isShellCovered());
        QCOMPARE(pageName(router), QStringLiteral("login"));
        router.pop();
        QCOMPARE(router.currentPage(), detail);

        // Going to a root location replaces everything, the shell included.
        router.go(QStringLiteral("/login"));
        QVERIFY(!router.hasShell());
        QVERIFY(!router.canPop());
        // The shell was dropped by the step before, so a location in a branch has to bring in a
        // new one.
        router.go(QStringLiteral("/books"));
        QVERIFY(router.hasShell());
        QCOMPARE(router.shellBranchDepth(), 1);
    }

    void pagesWithTheSameIdentityAreKept()
    {
        AppRouter router(testConfig());
        router.go(QStringLiteral("/books?search=atlas"));
        QPointer<QWidget> first = router.currentPage();
        router.go(QStringLiteral("/books?search=atlas&q=other"));
        QCOMPARE(router.currentPage(), first.data());
        // The widget stays, but its state is replaced, so a kept page can read the new query.
        QCOMPARE(router.currentState()->query(QStringLiteral("q")), QStringLiteral("other"));
        router.go(QStringLiteral("/books?search=maps"));
        QVERIFY(router.currentPage() != first.data());
        // No event loop runs in this test, so the deletion the router postponed has to be carried
        // out by hand before the pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void redirectRunsOnEveryNavigationAndRefresh()
    {
        bool signedIn = false;
        RouterConfig config = testConfig();
        // The rule sees each target before a page is shown. Returning nothing accepts it;
        // returning a location sends the router there, where the rule is asked again. Signed out,
        // "/profile/edit" becomes "/login?next=%2Fprofile%2Fedit", which is then accepted.
        config.redirect = [&signedIn](const RouteState &state) -> std::optional<QString> {
            if (!signedIn && state.path().startsWith(QLatin1String("/profile")))
                return QStringLiteral("/login?next=") + encodeQueryComponent(state.fullLocation());
            // The way back: once signed in, the sign-in page gives way to the location in "next",
            // or to "/home" if there is none.
            if (signedIn && state.matchedLocation == QLatin1String("/login"))
                return state.query(QStringLiteral("next")).value_or(QStringLiteral("/home"));
            return std::nullopt;
        };
        AppRouter router(config);
        QSignalSpy changes(&router, &AppRouter::locationChanged);
        router.go(QStringLiteral("/profile/edit"));
        QCOMPARE(router.location(), QStringLiteral("/login?next=%2Fprofile%2Fedit"));
        router.refresh(); // nothing changed: no navigation
        // The redirected go counts as one change of location, and the refresh that changed nothing
        // adds none.
        QCOMPARE(changes.count(), 1);
        // The rule reads this variable by reference, so the router learns of the change at the
        // next refresh and not by itself.
        signedIn = true;
        router.refresh();
        QCOMPARE(router.location(), QStringLiteral("/profile/edit"));
        QCOMPARE(router.shellBranchDepth(), 2);
    }

    void redirectsStopAfterFiveInARow()
    {
        RouterConfig config = testConfig();
        config.redirect = [](const RouteState &state) -> std::optional<QString> {
            const int step = state.query(QStringLiteral("step")).value_or(QStringLiteral("0")).toInt();
            if (state.path() != QLatin1String("/home") || step >= 9)
                return std::nullopt;
            // Each redirect adds one until step 9 is accepted, so starting at n takes 9 - n
            // redirects: four from 5, six from 3. The limit of five lies between the two.
            return QStringLiteral("/home?step=%1").arg(step + 1);
        };
        AppRouter router(config);
        router.go(QStringLiteral("/home?step=5")); // four redirects: allowed
        QCOMPARE(router.location(), QStringLiteral("/home?step=9"));
        router.go(QStringLiteral("/home?step=3")); // six: too many
        QCOMPARE(pageName(router), QStringLiteral("error"));
        QVERIFY(router.currentState()->error.contains(QStringLiteral("redirects")));

        // Two locations that send to each other would go on for ever; the same limit has to end
        // this as well.
        config.redirect = [](const RouteState &state) -> std::optional<QString> {
            return state.path() == QLatin1String("/home") ? QStringLiteral("/profile") : QStringLiteral("/home");
        };
        AppRouter looping(config);
        looping.go(QStringLiteral("/home"));
        QCOMPARE(pageName(looping), QStringLiteral("error"));
    }

    void pushForResultGetsWhatThePageIsPoppedWith()
    {
        AppRouter router(testConfig());
        router.go(QStringLiteral("/home"));
        // The timer is set before the push but fires only when events are processed, which happens
        // while runTask waits; by then the page is there to be popped.
        QTimer::singleShot(0, &router, [&router] { router.pop(QStringLiteral("picked")); });
        const auto outcome = test::runTask(router.pushForResult(QStringLiteral("/login")));
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.value->toString(), QStringLiteral("picked"));

        // A page replaced by another location finishes without a value.
        QTimer::singleShot(0, &router, [&router] { router.go(QStringLiteral("/books")); });
        const auto replaced = test::runTask(router.pushForResult(QStringLiteral("/webview")));
        QVERIFY(replaced.finished);
        // The task does end with a value, an invalid QVariant, so a caller has to look at isValid
        // and not only at whether it finished.
        QVERIFY(!replaced.value->isValid());
    }

    void replaceSwapsOnlyTheTopPage()
    {
        auto observer = std::make_shared<RecordingObserver>();
        RouterConfig config = testConfig();
        config.branches[1].observers.push_back(observer);
        AppRouter router(config);
        router.go(QStringLiteral("/books"));
        QWidget *list = router.currentPage();
        // A page that only forwards (pushed for a result) gives way to its target.
        QTimer::singleShot(0, &router, [&router] { router.replace(QStringLiteral("/books/12")); });
        // While runTask waits, the timer replaces "mine" by the detail page. The caller waiting
        // for "mine" is released without a result.
        const auto forwarded = test::runTask(router.pushForResult(QStringLiteral("/books/mine")));
        QVERIFY(forwarded.finished);
        QVERIFY(!forwarded.value->isValid());
        QCOMPARE(pageName(router), QStringLiteral("bookDetail"));
        QCOMPARE(router.location(), QStringLiteral("/books/12"));
        // The list and the detail page: the new page took the place of "mine" and was not stacked
        // on it.
        QCOMPARE(router.shellBranchDepth(), 2);
        QVERIFY(router.hasImperativeRouteAboveShell());
        // The first event, the push of the list, is skipped. A replaced page is reported as
        // removed, not popped, and before the new one is pushed, so both name the list as the page
        // before them.
        QCOMPARE(observer->events.mid(1),
                 QStringList({"push myBooks>bookList", "remove myBooks>bookList", "push bookDetail>bookList"}));
        // Back leads to the page below, not to the page replaced.
        router.pop();
        QCOMPARE(router.currentPage(), list);

        // A branch root gives way too: the branch then starts at the new page.
        router.replace(QStringLiteral("/books/7"));
        QCOMPARE(router.shellBranchDepth(), 1);
        QCOMPARE(pageName(router), QStringLiteral("bookDetail"));
        QVERIFY(!router.canPop());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A location of another branch is gone to instead.
        router.replace(QStringLiteral("/profile/edit"));
        // In another branch the location is opened as by go, ancestors included, hence the depth
        // of 2.
        QCOMPARE(router.currentBranch(), 2);
        QCOMPARE(router.location(), QStringLiteral("/profile/edit"));
        QCOMPARE(router.shellBranchDepth(), 2);
    }

    void observersSeeTheirBranchOnly()
    {
        auto observer = std::make_shared<RecordingObserver>();
        RouterConfig config = testConfig();
        config.branches[1].observers.push_back(observer);
        AppRouter router(config);
        router.go(QStringLiteral("/home"));
        router.go(QStringLiteral("/books/12"));
        router.push(QStringLiteral("/books/mine"));
        router.pop();
        router.go(QStringLiteral("/books"));
        // Going to "/home" left no entry, since the observer belongs to branch 1. Ancestors are
        // reported from the bottom up. Leaving the detail page through go counts as "remove",
        // while the page taken back with pop counts as "pop".
        QCOMPARE(observer->events,
                 QStringList({"push bookList>-", "push bookDetail>bookList", "push myBooks>bookDetail",
                              "pop myBooks>bookDetail", "remove bookDetail>bookList"}));
    }

    void subscribedViewsLearnWhenTheirPageIsCovered()
    {
        // Declared before the router so that it outlives it, and unsubscribed at the end, as the
        // observer is handed a plain pointer to it.
        struct Player : RouteAware {
            QStringList heard;
            void didPush() override { heard << "shown"; }
            void didPushNext() override { heard << "covered"; }
            void didPopNext() override { heard << "uncovered"; }
            void didPop() override { heard << "gone"; }
        } player;
        auto observer = std::make_shared<RouteAwareObserver>();
        RouterConfig config = testConfig();
        config.branches[1].observers.push_back(observer);
        AppRouter router(config);
        router.go(QStringLiteral("/books/12"));
        // The label stands for a view somewhere inside a page; pageOf finds the page around it.
        // The page is already up by now, so "shown" comes from subscribing itself.
        observer->subscribe(&player, router.pageOf(new QLabel(router.currentPage())));
        router.push(QStringLiteral("/books/mine"));
        router.pop();
        // The first pop uncovers the detail page, and this one takes it away, which gives
        // "uncovered" and then "gone".
        router.pop();
        QCOMPARE(player.heard, QStringList({"shown", "covered", "uncovered", "gone"}));
        observer->unsubscribe(&player);
    }

    void helpersApplyTheSignInRule()
    {
        RouterConfig config = testConfig();
        // openPublicUserProfile leads to "/users/" and the id, which testConfig has no route for.
        config.rootRoutes.push_back({QStringLiteral("/users/:id"), test::namedPage("user"), {}, {}});
        AppRouter router(config);
        router.go(QStringLiteral("/home"));
        QWidget *from = router.currentPage();

        bool signedIn = false;
        // The reader is kept outside the router and refers to a local variable, so it has to be
        // cleared before this test returns; later tests would otherwise read a dead variable.
        setSignedInReader([&signedIn] { return signedIn; });
        // Signed out: the sign-in page, even for a page open to all.
        openAuthedRoute(from, QStringLiteral("/books?x=1"));
        QCOMPARE(router.location(), QStringLiteral("/login?next=%2Fbooks%3Fx%3D1"));
        // Popping works because the sign-in page was pushed over the home page, which remains
        // below it.
        router.pop();

        signedIn = true;
        QTimer::singleShot(0, &router, [&router] { router.pop(QStringLiteral("saved")); });
        // Signed in, the helper opens the page itself and its task hands on what that page is
        // popped with.
        const auto outcome = test::runTask(openAuthedRoute(from, QStringLiteral("/profile/edit")));
        QCOMPARE(outcome.value->toString(), QStringLiteral("saved"));
        setSignedInReader({});

        const QString before = router.location();
        // Ids of zero and below name no user, and the helper leaves the location alone.
        openPublicUserProfile(from, 0);
        openPublicUserProfile(from, -4);
        QCOMPARE(router.location(), before);
        openPublicUserProfile(from, 5);
        QCOMPARE(router.location(), QStringLiteral("/users/5"));
    }

    void pagesFindTheirRouterAndState()
    {
        AppRouter router(testConfig());
        router.go(QStringLiteral("/books/7"));
        auto *child = new QLabel(router.currentPage());
        QCOMPARE(AppRouter::of(child), &router);
        QCOMPARE(router.stateOf(child)->matchedLocation, QStringLiteral("/books/7"));
        QLabel outside;
        // A widget outside any router gives null, so callers have to expect that.
        QCOMPARE(AppRouter::of(&outside), nullptr);
    }

    void userNavigationsAskEveryPageTheyTakeAway()
    {
        QList<QPointer<test::GuardedPage>> guards;
        AppRouter router(guardedConfig(guards));
        router.go(QStringLiteral("/profile/edit"));
        // The form refuses until allow is set. Its counter then runs through the steps: 1 for
        // "/profile", still 1 for "/books/3", 2 for "/login", 3 for "/nowhere" and 4 for closing.
        const QPointer<test::GuardedPage> form = guards.last();

        // Replacing the branch's pages asks; a refusal changes nothing.
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/profile"))).value, false);
        QCOMPARE(form->asked, 1);
        QCOMPARE(router.currentPage(), form.data());
        // Another branch keeps the form: nothing to ask.
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/books/3"))).value, true);
        QCOMPARE(form->asked, 1);
        // A root page drops the shell, hidden branches too. The question is
        // asked with the form on screen, and a refusal stays there.
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/login"))).value, false);
        QCOMPARE(form->asked, 2);
        QCOMPARE(router.location(), QStringLiteral("/profile/edit"));
        QCOMPARE(form->shownWhenAsked, true);
        // So does a location no route matches (the error page is a root page).
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/nowhere"))).value, false);
        QCOMPARE(form->asked, 3);
        // Closing the window asks every page.
        QCOMPARE(*test::runTask(router.confirmLeaveAll()).value, false);
        QCOMPARE(form->asked, 4);

        // Going back to the form keeps it with its input.
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/profile/edit"))).value, true);
        QCOMPARE(router.currentPage(), form.data());
        // From here on the form agrees, and the same navigation that was refused at the start goes
        // through.
        form->allow = true;
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/profile"))).value, true);
        QCOMPARE(router.location(), QStringLiteral("/profile"));
        // The form is deleted later by the event loop, so the check is repeated while events run.
        QTRY_VERIFY(form.isNull());
    }

    // A draft left through the header (go asks nothing) and later taken
    // away through its own branch: the question shows the draft, and
    // staying stays on it.
    void aQuestionShowsThePageItIsAbout()
    {
        QList<QPointer<test::GuardedPage>> guards;
        AppRouter router(guardedConfig(guards));
        router.go(QStringLiteral("/profile/edit"));
        const QPointer<test::GuardedPage> draft = guards.last();
        // Plain go changes branch without a question, and the draft stays alive in the hidden
        // stack of branch 2.
        router.go(QStringLiteral("/books/3"));
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/profile"))).value, false);
        QCOMPARE(draft->asked, 1);
        QVERIFY(draft->shownWhenAsked);
        // After the refusal the user is left on the draft and not taken back to "/books/3", where
        // the navigation started.
        QCOMPARE(router.currentPage(), draft.data());
        QCOMPARE(router.location(), QStringLiteral("/profile/edit"));
        // The other branch is where it was.
        router.goBranch(1);
        QCOMPARE(router.location(), QStringLiteral("/books/3"));
    }

    // After the session changed, every page is built afresh when next shown:
    // going to its location again, popping back to it, switching to its
    // branch. A form with input keeps it.
    void aNewSessionBuildsPagesAfreshWhenShown()
    {
        QList<QPointer<test::GuardedPage>> guards;
        AppRouter router(guardedConfig(guards));
        router.go(QStringLiteral("/profile/edit"));
        const QPointer<test::GuardedPage> form = guards.last();
        router.go(QStringLiteral("/home"));
        const QPointer<QWidget> home = router.currentPage();
        router.go(QStringLiteral("/books/12"));
        // The list lies below the detail page and is not the current page, so it has to be looked
        // up by name in the router's view.
        const QPointer<QWidget> list = router.view()->findChild<QWidget *>(QStringLiteral("bookList"));
        const QPointer<QWidget> detail = router.currentPage();
        router.push(QStringLiteral("/books/mine"));

        // At this moment the pages shown earlier are all hidden: the list and the detail page
        // below "mine", and the home page and the form in other branches. The steps below bring
        // them up one at a time.
        router.rebuildForNewSession();
        router.pop();
        // The old page may be deleted by now, which makes its pointer null and this check true by
        // itself; the name check after it makes sure that a new page is there.
        QVERIFY(router.currentPage() != detail.data());
        QCOMPARE(pageName(router), QStringLiteral("bookDetail"));
        router.go(QStringLiteral("/books"));
        QVERIFY(router.currentPage() != list.data());
        QCOMPARE(pageName(router), QStringLiteral("bookList"));
        router.goBranch(0);
        QVERIFY(router.currentPage() != home.data());
        QCOMPARE(pageName(router), QStringLiteral("home"));
        router.goBranch(2);
        // The form is the exception: a rebuild would lose its input, so the same widget comes
        // back.
        QCOMPARE(router.currentPage(), form.data());
        // Built once for the new session, a page stays as it is.
        router.goBranch(0);
        const QPointer<QWidget> rebuilt = router.currentPage();
        router.goBranch(1);
        router.goBranch(0);
        QCOMPARE(router.currentPage(), rebuilt.data());
    }

    // A list shown again after the pages above it sent a change to the web
    // service refreshes quietly, once; what it sent itself, or pages above
    // that sent nothing, change nothing.
    void aListRefreshesWhenShownAgainAfterAChangeAboveIt_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("change above, back") << "push change pop" << 1;
        QTest::newRow("nothing sent above, back") << "push pop" << 0;
        // Sent while the list itself was on top, before the push, so it is not a change made above
        // it.
        QTest::newRow("the list's own change") << "change push pop" << 0;
        // The page that sent the change is gone before the list shows again; the change must still
        // count.
        QTest::newRow("change, then the page gives way") << "push change replace pop" << 1;
        QTest::newRow("change two pages up, back twice") << "push push change pop pop" << 1;
        QTest::newRow("change above, go to the list") << "push change go" << 1;
        // The first pop uses the change up. The second round sends nothing, so the count stays at
        // 1 and does not reach 2.
        QTest::newRow("back, then back again to nothing") << "push change pop push pop" << 1;
    }
    void aListRefreshesWhenShownAgainAfterAChangeAboveIt()
    {
        QFETCH(QString, steps);
        QFETCH(int, refreshes);
        RouterConfig config = testConfig();
        QPointer<RefreshingList> list;
        // Takes the place of the builder for "/books" in testConfig, and list follows the widget
        // built last.
        config.branches[1].routes[0].builder = [&list](const RouteState &) -> QWidget * {
            list = new RefreshingList;
            list->setObjectName(QStringLiteral("bookList"));
            return list;
        };
        AppRouter router(config);
        router.go(QStringLiteral("/books"));
        QVERIFY(list);
        // Numbers the pushed pages, so that "push push" opens "/books/1" and then "/books/2", two
        // different locations.
        int pushed = 0;
        // Plays the row's words in order. "push push change pop pop" sends the change from
        // "/books/2"; the first pop shows "/books/1", and the second shows the list, which
        // refreshes once.
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("push"))
                router.push(QStringLiteral("/books/%1").arg(++pushed));
            else if (step == QLatin1String("pop"))
                router.pop();
            else if (step == QLatin1String("replace"))
                router.replace(QStringLiteral("/books/mine"));
            else if (step == QLatin1String("go"))
                router.go(QStringLiteral("/books"));
            else if (step == QLatin1String("change"))
                countChangeSent();
        }
        // The count means something only if the first list is still the one shown; a list built
        // again would start at zero.
        QCOMPARE(router.currentPage(), list.data());
        QCOMPARE(list->refreshes, refreshes);
    }

    // A page holding several lists (a hub with two stores) refreshes each,
    // and a list inside one of them only through it.
    void everyListOfAPageRefreshes()
    {
        RouterConfig config = testConfig();
        QPointer<RefreshingList> first;
        QPointer<RefreshingList> second;
        QPointer<RefreshingList> inner;
        // The page is a plain widget that cannot refresh itself, so the router has to look for
        // lists among its children.
        config.branches[1].routes[0].builder = [&](const RouteState &) -> QWidget * {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            first = new RefreshingList;
            second = new RefreshingList;
            inner = new RefreshingList;
            // Puts inner inside second, so its refresh is left to second. In this test second only
            // counts, which is why inner stays at 0.
            inner->setParent(second);
            column->addWidget(first);
            column->addWidget(second);
            return page;
        };
        AppRouter router(config);
        router.go(QStringLiteral("/books"));
        QVERIFY(first && second && inner);
        router.push(QStringLiteral("/books/1"));
        countChangeSent();
        router.pop();
        QCOMPARE(first->refreshes, 1);
        QCOMPARE(second->refreshes, 1);
        QCOMPARE(inner->refreshes, 0);
    }

    void theRoutersOwnGoNeverAsks()
    {
        // A session that ended, or a page leaving after its own finished work.
        QList<QPointer<test::GuardedPage>> guards;
        AppRouter router(guardedConfig(guards));
        router.go(QStringLiteral("/profile/edit"));
        // A root location drops the shell and the form in it; the form would refuse if it were
        // asked.
        router.go(QStringLiteral("/login"));
        QCOMPARE(questions(guards), 0);
        QCOMPARE(pageName(router), QStringLiteral("login"));
        router.refresh();
        router.go(QStringLiteral("/home"));
        QCOMPARE(questions(guards), 0);
        // The first guard is the form, dropped by the go to "/login", and the last is the sign-in
        // page, dropped by the go to "/home". Both are deleted once events run.
        QTRY_VERIFY(guards.first().isNull() && guards.last().isNull());
    }

    void branchSwitchesAskOnlyWhenTheyTakePagesAway()
    {
        QList<QPointer<test::GuardedPage>> guards;
        AppRouter router(guardedConfig(guards));
        router.go(QStringLiteral("/profile/edit"));
        // Changing branches hides the form and keeps it, so nothing is asked and both switches go
        // through.
        QCOMPARE(*test::runTask(router.goBranchAsking(1)).value, true);
        QCOMPARE(*test::runTask(router.goBranchAsking(2)).value, true);
        QCOMPARE(questions(guards), 0);

        // A page above the shell goes when a branch is chosen.
        router.push(QStringLiteral("/login"));
        QPointer<test::GuardedPage> login = guards.last();
        // Unlike a hidden branch, the sign-in page above the shell would be lost by the switch, so
        // it is asked, and its refusal keeps it on top.
        QCOMPARE(*test::runTask(router.goBranchAsking(0)).value, false);
        QCOMPARE(login->asked, 1);
        QCOMPARE(router.currentPage(), login.data());
        login->allow = true;
        // The same switch made through the shell; with the form now agreeing, the location has
        // changed by the time the call returns.
        router.shell()->goBranch(0);
        QCOMPARE(router.location(), QStringLiteral("/home"));
        QTRY_VERIFY(login.isNull());
    }

    void oneQuestionAtATime()
    {
        QList<QPointer<test::GuardedPage>> guards;
        AppRouter router(guardedConfig(guards));
        router.go(QStringLiteral("/profile/edit"));
        // The late answer keeps the first navigation waiting long enough for a second one to be
        // tried.
        guards.last()->answerAfterMs = 50;
        guards.last()->allow = true;
        // The question is put as soon as this is called. The task is held and not waited for, so
        // the second request arrives in between.
        auto first = router.goAsking(QStringLiteral("/profile"));
        // Asked for while the first waits for its answer: dropped.
        QCOMPARE(*test::runTask(router.goAsking(QStringLiteral("/login"))).value, false);
        QCOMPARE(*test::runTask(std::move(first)).value, true);
        QCOMPARE(router.location(), QStringLiteral("/profile"));
        // The dropped request put no question of its own, although "/login" would have taken the
        // form away too.
        QCOMPARE(questions(guards), 1);
    }

    void resetBuildsEveryPageAfresh()
    {
        AppRouter router(testConfig());
        router.go(QStringLiteral("/home"));
        router.go(QStringLiteral("/books/3"));
        const QPointer<QWidget> before = router.currentPage();
        // Going to the current location would normally keep the page, as its identity is the same;
        // the reset has to build it again and hand over the extra value.
        router.resetAndGo(router.location(), QStringLiteral("extra"));
        QVERIFY(router.currentPage() != before.data());
        QCOMPARE(router.currentExtra().toString(), QStringLiteral("extra"));
        // The ancestors are built again as well: the list below and the detail page on top.
        QCOMPARE(router.shellBranchDepth(), 2);
        // The home branch was dropped too and opens afresh.
        router.goBranch(0);
        QCOMPARE(router.location(), QStringLiteral("/home"));
    }
};

// The pages are widgets, which need a QApplication, so this test cannot use the guiless main.
KIRU_TEST_MAIN(TestAppRouter)
#include "tst_app_router.moc"
