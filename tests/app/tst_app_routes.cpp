#include <QUrlQuery>
#include <QtTest>

#include "app/app_redirect.h"
#include "app/legacy_web_redirect.h"
#include "app/router_setup.h"
#include "app/routes/auth_routes.h"
#include "app/routes/books_routes.h"
#include "app/routes/community_routes.h"
#include "app/routes/digitals_routes.h"
#include "app/routes/profile_routes.h"
#include "core/navigation/route_matcher.h"
#include "features/books/books_app_fixture.h"
#include "features/connections/presentation/pages/connected_content_page.h"
#include "support/test_main.h"
#include "support/test_pages.h"

using namespace kiru;

// QTest keeps row values by metatype, so the optional column of `oldWebsiteAddresses_data` needs
// its type known to the metatype system. The macro specialises a Qt template, so it has to stand
// outside the namespaces and before the first use of the type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The state a page of the given pattern gets for a location.
RouteState routed(const QString &pattern, const QString &location, const QVariant &extra = {})
{
    // One flat route is enough to read parameters: a nested route such as the audio player is
    // passed in as its joined pattern, `/audio/:id/listen`. The builder stays empty because no
    // page is built from this list.
    const RouteList routes = {{pattern, {}, {}, {}}};
    RouteState state;
    state.location = AppLocation::parse(location);
    // Matching uses the path alone, while the query stays in `state.location`. For
    // `/audio/4/listen?part=3` the match yields `id` as 4, and the argument reader later finds
    // `part` in the location.
    const RouteMatch match = matchRoute(routes, {}, state.path());
    state.pathParameters = match.pathParameters;
    // The last entry of the chain belongs to the innermost matched route. It is read only after a
    // match, so a location that does not fit the pattern leaves `matchedLocation` empty.
    state.matchedLocation = match.matched() ? match.chain.back().matchedLocation : QString();
    state.extra = extra;
    return state;
}

// The app's router with stand-in pages for the sign-in pages and a few
// account pages, and a sign-in state the test sets. Stand-ins cannot show
// which page a real table builds: `realTablesShowTheRightPage` opens the
// whole app for that.
void standIns(RouteList &routes);

// Replaces the builder of one route and then those of its children through the list overload,
// which calls back here; that mutual call is why the list overload is declared first. Only the
// builders change, so paths and nesting are still those of the table under test.
void standIns(AppRoute &route)
{
    route.builder = test::namedPage(route.path == QLatin1String(":id") ? QStringLiteral("bookDetail") : route.path);
    standIns(route.routes);
}

// Edits the caller's routes in place, which is why the loop takes each route by reference. A route
// without children passes an empty list here, and that ends the recursion.
void standIns(RouteList &routes)
{
    for (AppRoute &route : routes)
        standIns(route);
}

// Wraps a router around a session value that the test can change. The usual order is to settle the
// session with `signIn` or `signOut`, then call `go` and compare the location it returns. A fresh
// fixture is still unsettled, so a test that expects a sign-in redirect has to settle it first.
struct AppRouterFixture {
    // No value means that the session cannot be read. In a snapshot the first field says whether
    // the session check has ended, the second whether someone is signed in and the third whether
    // the profile is still to be completed. Being declared before `router`, this member is
    // destroyed after it, so the callback given to the router does not outlive what it reads.
    std::optional<SessionSnapshot> session = SessionSnapshot{};
    std::unique_ptr<AppRouter> router;

    AppRouterFixture()
    {
        // The tables are edited as a local value before they are moved into the configuration
        // below. The branch indexes follow the order home, books, community, digitals, profile,
        // which `branchRootsShowTheirPages` also depends on.
        AppRouteTables tables = appRouteTables();
        // The sign-in pages need a container too: stand-ins named after their paths.
        standIns(tables.root);
        // The home page needs a container too.
        standIns(tables.branches[0]);
        tables.branches[1].push_back({QStringLiteral("/dashboard"), test::namedPage("dashboard"), {}, {}});
        // The marketplace's real pages need a container; stand-ins keep the
        // routes as the table declares them.
        standIns(tables.branches[1]);
        // So do the account pages and the help, about and legal pages, and
        // the digital stores.
        standIns(tables.branches[4]);
        standIns(tables.branches[3]);
        // This branch is walked route by route so that `/community` keeps its real builder, and
        // its children theirs. `branchRootsShowTheirPages` expects the real `communityHubPage`
        // there, while the other roots answer with their path as the name.
        for (AppRoute &route : tables.branches[2]) {
            if (route.path != QLatin1String("/community"))
                standIns(route);
        }
        // The callback reads the member each time it is called instead of a value taken now, which
        // is how a later `signIn` reaches the router. It captures `this`, so the fixture has to
        // stay at its address while the router lives; moving it would leave the callback pointing
        // at the old object.
        RouterConfig config = routerConfig(std::move(tables), [this] { return session; });
        config.errorBuilder = test::namedPage("website");
        router = std::make_unique<AppRouter>(config);
    }

    // Settles the session as signed in. The value has to be assigned before `refresh`, because
    // refreshing applies the redirect rules to the open location again: with
    // `/login?next=%2Fwallet` open, this call alone takes the router to `/wallet`. Passing true
    // leaves the profile incomplete, which sends the user to `/complete-profile` instead.
    void signIn(bool needsProfile = false)
    {
        session = SessionSnapshot{true, true, needsProfile};
        router->refresh();
    }
    // Settles the session as signed out, which differs from a fresh fixture. There the check is
    // still running and `/wallet` stays open; here the same location turns into
    // `/login?next=%2Fwallet`.
    void signOut()
    {
        session = SessionSnapshot{true, false, false};
        router->refresh();
    }
    // Returns the location after redirects, not the one asked for, so one comparison covers both
    // the visit and its outcome. The redirects are done by the time the router's `go` returns, so
    // no event loop is needed in between.
    QString go(const QString &location)
    {
        router->go(location);
        return router->location();
    }
};

} // namespace

// QTest finds the tests through the private slots and runs a slot with a `_data` partner once for
// each row. Tests that need a router build their own fixture inside the slot, so neither session
// nor location carries over from one row to the next.
class TestAppRoutes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows for the rewrite of website addresses as a plain function, without router or session.
    // Where the id of a book cannot be read or that of a user is missing, the result is the
    // broader page: `id=abc` gives `/books`, and a user without an id gives `/community`.
    void oldWebsiteAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("location");
        // A plain string passed to `<<` would be stored as a `QString`, which does not match the
        // column's optional type, and QTest checks the type of a value as the row is filled. The
        // helper wraps the text so that the types agree.
        const auto to = [](const char *text) { return std::optional<QString>(QLatin1String(text)); };
        QTest::newRow("book") << "/book.php?id=12" << to("/books/12");
        QTest::newRow("book, bad id") << "/book.php?id=abc" << to("/books");
        // `%2B012` decodes to `+012`, which reads as the number 12, so the sign and the leading
        // zero are gone from the result. The plus has to be encoded in the address, since a bare
        // one in a query stands for a space.
        QTest::newRow("book, signed id") << "/book.php?id=%2B012" << to("/books/12");
        QTest::newRow("tenders") << "/tenders.php" << to("/auctions");
        QTest::newRow("search, empty q") << "/search.php?q=" << to("/books");
        // With both parameters present `q` wins and `x` is dropped. The blanks of the search text
        // come back as plus signs in the app location.
        QTest::newRow("search, q") << "/search.php?q=war and peace&search=x" << to("/books?search=war+and+peace");
        QTest::newRow("search, search") << "/search.php?search=maps" << to("/books?search=maps");
        // `author_id` is preferred over `id`, so 4 is used and 9 is ignored; the next row shows
        // that `id` is still accepted when it stands alone.
        QTest::newRow("author id first") << "/author.php?author_id=4&id=9" << to("/authors/4");
        QTest::newRow("author id") << "/author.php?id=9" << to("/authors/9");
        QTest::newRow("user, no id") << "/user-profile.php" << to("/community");
        QTest::newRow("user") << "/user-profile.php?id=5" << to("/users/5");
        QTest::newRow("organisation") << "/community-organization.php?id=3" << to("/resources/organizations/3");
        // Of a repeated parameter the last value counts but the first position is kept:
        // `book_id=5`, `search=a+b`, `book_id=6` becomes `book_id=6&search=a+b`. The comparison is
        // made on text, so the order is part of what this row fixes.
        QTest::newRow("resources keep the query")
            << "/community-resources.php?book_id=5&search=a+b&book_id=6" << to("/resources?book_id=6&search=a+b");
        QTest::newRow("index") << "/index.php" << to("/home");
        QTest::newRow("root") << "/" << to("/home");
        QTest::newRow("posts") << "/posts.php" << to("/posts");
        QTest::newRow("new release") << "/new-released.php?id=8" << to("/new-released/8");
        // An empty optional is not the same as a fallback such as `/home`: it says that there is
        // no app location for this address.
        QTest::newRow("unknown") << "/contact.php" << std::optional<QString>();
    }
    void oldWebsiteAddresses()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, location);
        QCOMPARE(legacyWebRedirect(address), location);
    }

    void oldAddressesThroughTheRouter()
    {
        // The session of this fixture is never settled, so the rewrites below also show that they
        // do not wait for the sign-in check.
        AppRouterFixture f;
        QCOMPARE(f.go("/book.php?id=12"), QStringLiteral("/books/12"));
        QCOMPARE(f.go("/tenders.php"), QStringLiteral("/auctions"));
        QCOMPARE(f.go("/search.php?q="), QStringLiteral("/books"));
        // Native paths are never rewritten, so only the .php form applies.
        QCOMPARE(f.go("/posts"), QStringLiteral("/posts"));
    }

    // Nothing redirects while the session check runs; once it settles, the
    // rules apply to the location the user asked for.
    void nothingRedirectsBeforeTheSessionCheckSettles()
    {
        // The session stays unsettled through all the visits. `/wallet` comes last on purpose,
        // because `signOut` applies the rules to whichever location is open at that moment, and
        // that one then has to appear in `next`.
        AppRouterFixture f;
        f.router->start();
        QCOMPARE(f.router->location(), QStringLiteral("/home"));
        QCOMPARE(f.go("/books/mine"), QStringLiteral("/books/mine"));
        QCOMPARE(f.go("/webview?path=%2Fpricing"), QStringLiteral("/webview?path=%2Fpricing"));
        QCOMPARE(f.go("/login"), QStringLiteral("/login"));
        QCOMPARE(f.go("/wallet"), QStringLiteral("/wallet"));
        f.signOut();
        QCOMPARE(f.router->location(), QStringLiteral("/login?next=%2Fwallet"));

        // The first fixture is settled by now, so a second one is needed to begin with the check
        // still running. It follows the other outcome, where the user turns out to be signed in
        // and `/wallet` simply stays open.
        AppRouterFixture again;
        again.router->start();
        QCOMPARE(again.go("/wallet"), QStringLiteral("/wallet"));
        again.signIn();
        QCOMPARE(again.router->location(), QStringLiteral("/wallet"));
        // A check again (after a profile save) keeps such pages open.
        again.session = SessionSnapshot{false, false, false};
        again.router->refresh();
        QCOMPARE(again.go("/books/mine"), QStringLiteral("/books/mine"));
        again.session.reset(); // the state cannot be read: nothing redirects
        QCOMPARE(again.go("/wallet"), QStringLiteral("/wallet"));
    }

    void signedOutUsersSignInFirstAndLandWhereTheyWent()
    {
        AppRouterFixture f;
        f.go("/wallet");
        f.signOut(); // the check ended: the open page is checked again
        QCOMPARE(f.router->location(), QStringLiteral("/login?next=%2Fwallet"));
        // The whole location goes into `next`, with its own query encoded: `?tab=sold` becomes
        // `%3Ftab%3Dsold`. That keeps the inner query within the one value, so that the user can
        // return to the same tab.
        QCOMPARE(f.go("/books/mine?tab=sold"), QStringLiteral("/login?next=%2Fbooks%2Fmine%3Ftab%3Dsold"));
        // A guest is left on the sign-in page, so `signIn` finds it open and its refresh follows
        // `next` to `/wallet`. The page's name is compared as well as the location, because both
        // have to change together.
        f.go("/login?next=%2Fwallet");
        f.signIn();
        QCOMPARE(f.router->location(), QStringLiteral("/wallet"));
        QCOMPARE(f.router->currentPage()->objectName(), QStringLiteral("/wallet"));
    }

    // `next` is followed only for a path on the app's own site; a value that names another host
    // ends at `/home`. As an example, `%2Fbooks%3Fsearch%3Dx` decodes to `/books?search=x`, which
    // the app has a route for, so it is opened as it stands.
    void signedInUsersLeaveTheSignInPages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("landing");
        QTest::newRow("no next") << "/login"
                                 << "/home";
        QTest::newRow("full address") << "/login?next=https%3A%2F%2Fother.host%2Fx"
                                      << "/home";
        QTest::newRow("app path") << "/login?next=%2Fdashboard"
                                  << "/dashboard";
        QTest::newRow("app path with query") << "/register?next=%2Fbooks%3Fsearch%3Dx"
                                             << "/books?search=x";
        // `/about-us` is no page of the app, so it is wrapped in the bridge page instead. Its
        // query is encoded again as part of the single `path` value, which keeps `a=1` from
        // becoming a parameter of `/webview` itself.
        QTest::newRow("website path") << "/login?next=%2Fabout-us%3Fa%3D1"
                                      << "/webview?path=%2Fabout-us%3Fa%3D1";
        // Decodes to `//other.host/x`. It begins with a slash as a path does, yet two slashes
        // introduce a host, so testing for the first character alone would not tell them apart.
        QTest::newRow("other host") << "/login?next=%2F%2Fother.host%2Fx"
                                    << "/home";
        // Decodes to a slash, a backslash and a host name. Browsers read a backslash in a web
        // address as a slash, so this is treated like the row above.
        QTest::newRow("backslash host") << "/login?next=%2F%5Cother.host"
                                        << "/home";
    }
    void signedInUsersLeaveTheSignInPages()
    {
        QFETCH(QString, location);
        QFETCH(QString, landing);
        AppRouterFixture f;
        // Signing in comes first here, so the redirect happens within `go`. The opposite order,
        // signing in while the page is already open, is covered by
        // `signedOutUsersSignInFirstAndLandWhereTheyWent`.
        f.signIn();
        QCOMPARE(f.go(location), landing);
    }

    void incompleteProfilesGoToCompletionFromEverywhere()
    {
        AppRouterFixture f;
        f.signIn(true);
        // The profile rule comes before the others: a `next` value on the sign-in page does not
        // win over it, and an address that has no route ends at the same page.
        for (const char *location : {"/home", "/login?next=%2Fwallet", "/wallet", "/no-such-page"})
            QCOMPARE(f.go(QLatin1String(location)), QStringLiteral("/complete-profile"));
        // The rules run once more with the completion page already open. It has to be exempt from
        // its own rule, or it would be redirected to itself again.
        f.router->refresh();
        QCOMPARE(f.router->location(), QStringLiteral("/complete-profile"));
        QCOMPARE(f.router->currentPage()->objectName(), QStringLiteral("/complete-profile"));
    }

    void bridgePagesForGuests()
    {
        AppRouterFixture f;
        f.signOut();
        // `public=1` opens the bridge page to guests as it is, even for `/wallet`, which asks for
        // sign-in when it is visited as a page of the app.
        QCOMPARE(f.go("/webview?path=%2Fwallet&public=1"), QStringLiteral("/webview?path=%2Fwallet&public=1"));
        // `next` carries the bridged path and not the `/webview` address around it, so
        // `path=%2Fpricing` becomes `next=%2Fpricing`. Without a path, or with one that names
        // another host, `/dashboard` takes its place.
        QCOMPARE(f.go("/webview"), QStringLiteral("/login?next=%2Fdashboard"));
        QCOMPARE(f.go("/webview?path=%2Fpricing"), QStringLiteral("/login?next=%2Fpricing"));
        QCOMPARE(f.go("/webview?path=%2F%2Fother.host"), QStringLiteral("/login?next=%2Fdashboard"));
        // The path can also travel as the extra value of the navigation instead of in the query.
        // The fixture's `go` passes only a location, hence the direct call to the router.
        f.router->go(QStringLiteral("/webview"), QStringLiteral("/sell"));
        QCOMPARE(f.router->location(), QStringLiteral("/login?next=%2Fsell"));
    }

    // Calls the argument readers directly on states from `routed`, so a failure here points at how
    // a location is read and not at a redirect or a page. Several checks compare a whole struct,
    // which also notices a field that was filled without being asked for.
    void pageArgumentsFromLocations()
    {
        // Book list: search, else q; flags only for "1".
        QCOMPARE(bookListArgs(routed("/books", "/books?q=atlas")).search, QStringLiteral("atlas"));
        QCOMPARE(bookListArgs(routed("/books", "/books?search=a&q=b")).search, QStringLiteral("a"));
        QVERIFY(!bookListArgs(routed("/books", "/books?featured=true")).featuredOnly);
        BookListArgs full;
        full.search = QStringLiteral("x");
        full.category = QStringLiteral("Fiction");
        full.featuredOnly = true;
        full.edition = 2;
        // The address below has `seller_id=z`, which is present but not a number. The reader has
        // to give 0 for it, which is a different result from leaving the seller unset.
        full.sellerId = 0;
        full.sellerName = QStringLiteral("Abebe");
        QCOMPARE(bookListArgs(routed("/books",
                                     "/books?search=x&category=Fiction&featured=1&edition=2&seller_id=z&seller=Abebe")),
                 full);
        // After `books` the key has seven slots, and a parameter missing from the location is
        // written as `null`.
        QCOMPARE(bookListPageKey(routed("/books", "/books")),
                 QStringLiteral("books-null-null-null-null-null-null-null"));
        // The empty `search=` leaves its slot empty instead of `null`, so an empty search and an
        // absent one have different keys, and `rare=1` fills the fifth slot. Neither `q=a` nor
        // `seller=b` appears, so locations that differ only in those share a key.
        QCOMPARE(bookListPageKey(routed("/books", "/books?q=a&rare=1&seller=b&search=")),
                 QStringLiteral("books--null-null-null-1-null-null"));
        // These two take no state at all: `/rare-books` and its like get their filter from the
        // function and not from the query.
        QVERIFY(rareBooksArgs().rareOnly && firstEditionsArgs().edition == 1);

        // Resources, help, the hub's tab.
        PublicResourceFilterArgs filter;
        filter.bookId = 5;
        filter.search = QStringLiteral("maps");
        QCOMPARE(publicResourceFilterArgs(routed("/resources", "/resources?book_id=5&search=maps")), filter);
        QCOMPARE(publicResourceFilterArgs(routed("/resources", "/resources?venue_id=x")).search, QString());
        QCOMPARE(helpInitialSearch(routed("/help", "/help?search=refund")), QStringLiteral("refund"));
        // Help prefers `q` over `search`, the reverse of the book list above, where `search=a&q=b`
        // gives `a`. The two readers therefore cannot share one rule of precedence.
        QCOMPARE(helpInitialSearch(routed("/help", "/help?search=a&q=refund")), QStringLiteral("refund"));
        // Without a parameter there is no value at all, which keeps an absent search apart from an
        // empty one.
        QCOMPARE(helpInitialSearch(routed("/help", "/help")), std::optional<QString>());
        QCOMPARE(digitalsInitialTab(routed("/digitals", "/digitals?tab=audio")), 1);
        QCOMPARE(digitalsInitialTab(routed("/digitals", "/digitals?tab=pdf")), 0);

        // Player, reader, chat.
        // The player is the child "listen" of the audio detail ":id".
        const QString listen = QStringLiteral("/audio/:id/listen");
        // The fields are the audio id and the part. A part that is missing or cannot be read
        // becomes 1, but a readable 0 is kept, so the default replaces unusable text and does not
        // limit the range. An id that cannot be read becomes 0.
        QCOMPARE(audioPlayerArgs(routed(listen, "/audio/4/listen")), (AudioPlayerArgs{4, 1}));
        QCOMPARE(audioPlayerArgs(routed(listen, "/audio/4/listen?part=3")), (AudioPlayerArgs{4, 3}));
        QCOMPARE(audioPlayerArgs(routed(listen, "/audio/4/listen?part=x")), (AudioPlayerArgs{4, 1}));
        QCOMPARE(audioPlayerArgs(routed(listen, "/audio/x/listen?part=0")), (AudioPlayerArgs{0, 0}));
        const QString read = QStringLiteral("/pdfs/:id/read");
        // The fields are the id, whether to download, the title and whether the PDF is premium.
        // Without a `title` parameter the title is `PDF`.
        QCOMPARE(pdfReaderArgs(routed(read, "/pdfs/7/read?download=1")), (PdfReaderArgs{7, true, "PDF", false}));
        // `premium=1` switches the download off although `download=1` is in the same address, so
        // the second field is false here and true in the case above.
        QCOMPARE(pdfReaderArgs(routed(read, "/pdfs/7/read?download=1&premium=1&title=Fikir")),
                 (PdfReaderArgs{7, false, "Fikir", true}));
        QCOMPARE(pdfReaderArgs(routed(read, "/pdfs/7/read")), (PdfReaderArgs{7, false, "PDF", false}));
        const QString chat = QStringLiteral("/messages/:userId");
        // The fields are the other user's id, the listing the chat is about and the support flag.
        // A missing `book_id` stays without a value, whereas a user id that is a word becomes 0.
        QCOMPARE(chatArgs(routed(chat, "/messages/15?book_id=3")), (ChatArgs{15, 3, false}));
        QCOMPARE(chatArgs(routed(chat, "/messages/15?support=1")), (ChatArgs{15, std::nullopt, true}));
        QCOMPARE(chatArgs(routed(chat, "/messages/abc")).userId, 0);

        // Sign-in and bridge pages.
        QCOMPARE(desktopSignInProvider(routed("/auth/desktop", "/auth/desktop")), QStringLiteral("email"));
        QCOMPARE(passwordResetToken(routed("/reset-password", "/reset-password?token=abc")), QStringLiteral("abc"));
        QCOMPARE(bridgedPageArgs(routed("/webview", "/webview")), (BridgedPageArgs{"/dashboard", false}));
        QCOMPARE(bridgedPageArgs(routed("/webview", "/webview?path=/wallet&public=1")),
                 (BridgedPageArgs{"/wallet", true}));
        // The path comes from the extra value here, and `sell` gains the leading slash it lacks.
        // In the next check a full address given as `path` is not used and `/dashboard` stands in
        // for it.
        QCOMPARE(bridgedPageArgs(routed("/webview", "/webview", QStringLiteral("sell"))).path, QStringLiteral("/sell"));
        QCOMPARE(bridgedPageArgs(routed("/webview", "/webview?path=https://other.host")).path,
                 QStringLiteral("/dashboard"));
    }

    void accountAndHelpRoutes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("landing");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("canPop");
        QTest::newRow("edit below the hub") << "/profile/edit" << true << "/profile/edit"
                                            << "edit" << true;
        QTest::newRow("edit needs sign-in") << "/profile/edit" << false << "/login?next=%2Fprofile%2Fedit"
                                            << "/login" << false;
        // The page is named after its full path, which shows that the table declares it at the top
        // level. Although its address begins like `/account`, it is not stacked on that page and
        // has nothing to pop to.
        QTest::newRow("deletion is no child") << "/account/delete" << true << "/account/delete"
                                              << "/account/delete" << false;
        QTest::newRow("security") << "/account" << true << "/account"
                                  << "/account" << false;
        QTest::newRow("payout") << "/account-settings" << true << "/account-settings"
                                << "/account-settings" << false;
        QTest::newRow("notifications need sign-in") << "/notifications" << false << "/login?next=%2Fnotifications"
                                                    << "/login" << false;
        QTest::newRow("help for guests") << "/help?q=refund" << false << "/help?q=refund"
                                         << "/help" << false;
        QTest::newRow("web help below help") << "/help/faq" << false << "/help/faq"
                                             << "faq" << true;
        QTest::newRow("full about below about") << "/about/full" << false << "/about/full"
                                                << "full" << true;
        QTest::newRow("privacy for guests") << "/privacy" << false << "/privacy"
                                            << "/privacy" << false;
        QTest::newRow("terms") << "/terms" << false << "/terms"
                               << "/terms" << false;
    }

    void accountAndHelpRoutes()
    {
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        QFETCH(QString, landing);
        QFETCH(QString, page);
        QFETCH(bool, canPop);
        AppRouterFixture f;
        // The session has to be settled before `go`; otherwise the rows that expect `/login` would
        // stay on the address they asked for.
        signedIn ? f.signIn() : f.signOut();
        QCOMPARE(f.go(location), landing);
        QCOMPARE(f.router->currentPage()->objectName(), page);
        QCOMPARE(f.router->canPop(), canPop);
    }

    // Rows for the real tables with their real pages. Many of them keep a fixed word apart from
    // the parameter that can stand in the same place: `/rentals/mine` and `/rentals/7` differ only
    // in their last segment but have to open different pages. A new fixed child beside a parameter
    // deserves a row here.
    void realTablesShowTheRightPage_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");      // the object name of the page shown
        QTest::addColumn<QString>("listingId"); // the detail asked for; empty: none
        const QString detail = QStringLiteral("bookDetailPage");
        const QString website = QStringLiteral("bridgedWebViewPage");
        QTest::newRow("home") << "/home"
                              << "homePage"
                              << "";
        QTest::newRow("listing") << "/books/12" << detail << "12";
        // `%20` is a blank, so the segment reads as 12 with a blank on both sides. The request has
        // to ask for plain 12, which shows that the blanks are removed before the id is used.
        QTest::newRow("listing, blanks around its id") << "/books/%2012%20" << detail << "12";
        QTest::newRow("the list") << "/books?q=atlas"
                                  << "bookListPage"
                                  << "";
        QTest::newRow("rare books") << "/rare-books"
                                    << "bookListPage"
                                    << "";
        // The seller's tools are pages of their own, never a listing; editing
        // loads the listing to edit.
        QTest::newRow("sell") << "/books/sell"
                              << "bookSellPage"
                              << "";
        // The listing comes from the query here and not from the path. The same details request is
        // expected as for `/books/7`, although the page shown is the selling form.
        QTest::newRow("edit a listing") << "/books/sell?edit=7"
                                        << "bookSellPage"
                                        << "7";
        QTest::newRow("my listings") << "/books/mine"
                                     << "myListingsPage"
                                     << "";
        QTest::newRow("my interests") << "/books/interests"
                                      << "myInterestsPage"
                                      << "";
        QTest::newRow("interested buyers") << "/books/buyers?book_id=7"
                                           << "interestedBuyersPage"
                                           << "";
        QTest::newRow("dashboard") << "/dashboard"
                                   << "dashboardPage"
                                   << "";
        QTest::newRow("my author books") << "/author/books"
                                         << "myAuthorBooksPage"
                                         << "";
        QTest::newRow("author registration") << "/author/register"
                                             << "authorRegistrationPage"
                                             << "";
        // A word still opens the detail page, which then asks for listing 0. The column has to
        // hold the text `0`, because an empty one would mean that no request is expected.
        QTest::newRow("a word") << "/books/abc" << detail << "0";
        QTest::newRow("community hub") << "/community"
                                       << "communityHubPage"
                                       << "";
        // The reviews, writing one and the reviewer studio.
        QTest::newRow("reviews") << "/reviews"
                                 << "reviewsListPage"
                                 << "";
        QTest::newRow("a review") << "/reviews/7"
                                  << "reviewDetailPage"
                                  << "";
        QTest::newRow("write a review") << "/reviews/write"
                                        << "writeReviewPage"
                                        << "";
        QTest::newRow("reviewer studio") << "/reviews/studio"
                                         << "reviewerStudioPage"
                                         << "";
        // The awards gate, an award, the quiz and the auctions.
        QTest::newRow("awards") << "/awards"
                                << "awardsPage"
                                << "";
        QTest::newRow("an award") << "/awards/5"
                                  << "awardDetailPage"
                                  << "";
        QTest::newRow("quiz") << "/quiz"
                              << "quizPage"
                              << "";
        QTest::newRow("auctions") << "/auctions"
                                  << "auctionsPage"
                                  << "";
        // The lottery, the donations with their form and the bulk sellers.
        QTest::newRow("lottery") << "/lottery"
                                 << "lotteryPage"
                                 << "";
        QTest::newRow("donations") << "/donate-books"
                                   << "donateBooksPage"
                                   << "";
        QTest::newRow("donate") << "/donate-books/create"
                                << "donateBooksFormPage"
                                << "";
        QTest::newRow("bulk sellers") << "/bulk-sellers"
                                      << "bulkSellersPage"
                                      << "";
        // The events; any segment before "edit" opens the form.
        QTest::newRow("events") << "/events"
                                << "eventsListPage"
                                << "";
        QTest::newRow("an event") << "/events/5"
                                  << "eventDetailPage"
                                  << "";
        QTest::newRow("add an event") << "/events/create"
                                      << "eventFormPage"
                                      << "";
        QTest::newRow("edit an event") << "/events/5/edit"
                                       << "eventFormPage"
                                       << "";
        QTest::newRow("edit, a word") << "/events/abc/edit"
                                      << "eventFormPage"
                                      << "";
        QTest::newRow("an event, a word") << "/events/abc"
                                          << "eventDetailPage"
                                          << "";
        // The posts; any segment after "/posts" is a post (a word is post 0).
        QTest::newRow("posts") << "/posts"
                               << "postsListPage"
                               << "";
        QTest::newRow("a post") << "/posts/9?focus=comment"
                                << "postDetailPage"
                                << "";
        QTest::newRow("a post, a word") << "/posts/abc"
                                        << "postDetailPage"
                                        << "";
        QTest::newRow("new post") << "/posts/create"
                                  << "createPostPage"
                                  << "";
        QTest::newRow("edit a post") << "/posts/9/edit"
                                     << "createPostPage"
                                     << "";
        // The catalogue lists, the buyer request form and the deals.
        QTest::newRow("presales") << "/presales"
                                  << "presalesCatalogPage"
                                  << "";
        QTest::newRow("create a presale") << "/presales/create"
                                          << "presaleCreatePage"
                                          << "";
        // Unlike `/exchange/abc` or `/posts/abc`, this word ends on the bridge page, so the row
        // also goes through the hand-off check in the test below.
        QTest::newRow("a presale, a word") << "/presales/abc" << website << "";
        QTest::newRow("buyer requests") << "/buyers"
                                        << "buyerRequestsPage"
                                        << "";
        QTest::newRow("my requests") << "/buyers/mine"
                                     << "myBuyerRequestsPage"
                                     << "";
        QTest::newRow("post a request") << "/buyers/create"
                                        << "buyerRequestFormPage"
                                        << "";
        QTest::newRow("deals") << "/deals"
                               << "myDealsPage"
                               << "";
        QTest::newRow("presale orders") << "/my-presale-orders"
                                        << "myPresaleOrdersPage"
                                        << "";
        QTest::newRow("my presales") << "/my-presales"
                                     << "myPresalesPage"
                                     << "";
        QTest::newRow("my pdfs") << "/my-pdf"
                                 << "myPdfSellerPage"
                                 << "";
        QTest::newRow("rentals") << "/rentals"
                                 << "rentalsListPage"
                                 << "";
        QTest::newRow("a rental") << "/rentals/7"
                                  << "rentalDetailPage"
                                  << "";
        QTest::newRow("my rentals") << "/rentals/mine"
                                    << "myRentalsPage"
                                    << "";
        QTest::newRow("my rentals on requests") << "/rentals/mine?tab=requests"
                                                << "myRentalsPage"
                                                << "";
        QTest::newRow("list a rental") << "/rentals/create"
                                       << "rentalFormPage"
                                       << "";
        QTest::newRow("edit a rental") << "/rentals/7/edit"
                                       << "rentalFormPage"
                                       << "";
        QTest::newRow("edit a rental with a word for its id") << "/rentals/abc/edit"
                                                              << "rentalFormPage"
                                                              << "";
        // Book swaps: the detail takes any segment (a word asks for id 0).
        QTest::newRow("swaps") << "/exchange"
                               << "exchangesListPage"
                               << "";
        QTest::newRow("list a swap") << "/exchange/create"
                                     << "exchangeFormPage"
                                     << "";
        QTest::newRow("my swaps") << "/exchange/mine"
                                  << "myExchangesPage"
                                  << "";
        QTest::newRow("a swap") << "/exchange/12"
                                << "exchangeDetailPage"
                                << "";
        QTest::newRow("a swap by a word") << "/exchange/abc"
                                          << "exchangeDetailPage"
                                          << "";
        // Authors, the author storefront and the new releases; the author
        // and release pages take any segment (a word is id 0, "Not found").
        QTest::newRow("authors") << "/authors"
                                 << "authorsPage"
                                 << "";
        QTest::newRow("an author") << "/authors/3"
                                   << "authorDetailPage"
                                   << "";
        QTest::newRow("an author by a word") << "/authors/abc"
                                             << "authorDetailPage"
                                             << "";
        QTest::newRow("shop from authors") << "/shop-from-authors"
                                           << "shopFromAuthorsPage"
                                           << "";
        QTest::newRow("a new release") << "/new-released/7"
                                       << "newReleasedDetailPage"
                                       << "";
        QTest::newRow("a public profile") << "/users/5"
                                          << "publicUserProfilePage"
                                          << "";
        QTest::newRow("the inbox") << "/messages"
                                   << "messagesListPage"
                                   << "";
        QTest::newRow("a chat about a listing") << "/messages/12?book_id=5"
                                                << "chatPage"
                                                << "";
        // The audio store: the list, the library tab, the account's own
        // audio, the form and one audio book (any segment is an audio id).
        QTest::newRow("the audio store") << "/audio"
                                         << "audioListPage"
                                         << "";
        QTest::newRow("the audio library") << "/audio/library"
                                           << "audioListPage"
                                           << "";
        QTest::newRow("my audio") << "/audio/mine"
                                  << "myAudioPage"
                                  << "";
        QTest::newRow("submit audio") << "/audio/create"
                                      << "audioFormPage"
                                      << "";
        QTest::newRow("an audio book") << "/audio/12"
                                       << "audioDetailPage"
                                       << "";
        QTest::newRow("listen to an audio book") << "/audio/12/listen?part=2"
                                                 << "audioPlayerPage"
                                                 << "";
        // The digital hub, whatever its tab.
        QTest::newRow("the digital hub") << "/digitals"
                                         << "digitalsHubPage"
                                         << "";
        QTest::newRow("the digital hub on audio") << "/digitals?tab=audio"
                                                  << "digitalsHubPage"
                                                  << "";
        // The PDF store, its pages and the reader beneath a PDF.
        QTest::newRow("the pdf store") << "/pdfs"
                                       << "pdfsCatalogPage"
                                       << "";
        QTest::newRow("the pdf library") << "/pdfs/library"
                                         << "pdfLibraryPage"
                                         << "";
        QTest::newRow("upload a pdf") << "/pdfs/upload"
                                      << "pdfUploadPage"
                                      << "";
        QTest::newRow("a pdf") << "/pdfs/7"
                               << "pdfDetailPage"
                               << "";
        QTest::newRow("read a pdf") << "/pdfs/7/read?title=A%20%26%20B"
                                    << "pdfReaderPage"
                                    << "";
        // Community resources: the directories are fixed children, never
        // a resource; a word for a resource is resource 0.
        QTest::newRow("resources") << "/resources?book_id=5&search=maps"
                                   << "publicResourcesPage"
                                   << "";
        QTest::newRow("organisations") << "/resources/organizations"
                                       << "publicResourceDirectoryPage"
                                       << "";
        QTest::newRow("a venue") << "/resources/venues/3"
                                 << "publicResourceProfilePage"
                                 << "";
        QTest::newRow("a resource") << "/resources/7"
                                    << "publicResourceDetailPage"
                                    << "";
        QTest::newRow("a resource by a word") << "/resources/abc"
                                              << "publicResourceDetailPage"
                                              << "";
    }
    void realTablesShowTheRightPage()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        QFETCH(QString, listingId);
        test::BooksAppFixture f(true);
        const QString details = QStringLiteral("/api/get_book_details.php");
        f.router().go(location);
        QCOMPARE(f.router().currentPage()->objectName(), page);
        // Rows with a listing id wait for the request before its `id` is read, since the request
        // may arrive only after `go` has returned. They then leave early, because the last check
        // of this test demands that no such request was sent.
        if (!listingId.isEmpty()) {
            QVERIFY(f.service.waitForRequests(details));
            QCOMPARE(f.service.last(details).queryValue(QStringLiteral("id")), listingId);
            return;
        }
        if (page == QLatin1String("bridgedWebViewPage")) {
            // The website page of that location opens in the browser, with the
            // session handed over.
            QTRY_COMPARE(f.container->launcher->opened.size(), 1);
            // The address opened in the browser carries the app location, encoded, in its
            // `redirect` parameter. It is decoded fully so that it can be compared with the row's
            // text; for `/presales/abc` exactly that has to come back. The wait above has already
            // made sure that there is a first entry.
            const QUrlQuery handOff(f.container->launcher->opened.first());
            QCOMPARE(handOff.queryItemValue(QStringLiteral("redirect"), QUrl::FullyDecoded), location);
        }
        // Catches a page that loads a listing it was not asked for. `/books/buyers?book_id=7`, for
        // one, names a listing but must not request its details.
        QCOMPARE(f.service.requestCount(details), 0);
    }

    // Every location with a path parameter, whatever its segment holds,
    // opens its own page (which turns the segment into an id and shows its
    // own not-found state); nothing is handed to the website.
    void parameterSegmentsNeverLeaveTheApp_data()
    {
        QTest::addColumn<QString>("location"); // "%1" stands for the segment
        QTest::addColumn<QString>("page");
        // A new route with a parameter is covered by adding its location here, with `%1` where the
        // segment goes, together with the object name of its page.
        const QList<std::pair<const char *, const char *>> locations = {
            {"/books/%1", "bookDetailPage"},
            {"/rentals/%1", "rentalDetailPage"},
            {"/rentals/%1/edit", "rentalFormPage"},
            {"/exchange/%1", "exchangeDetailPage"},
            {"/authors/%1", "authorDetailPage"},
            {"/new-released/%1", "newReleasedDetailPage"},
            {"/book-community/subject/%1", "connectedContentPage"},
            {"/resources/%1", "publicResourceDetailPage"},
            {"/resources/venues/%1", "publicResourceProfilePage"},
            {"/reviews/%1", "reviewDetailPage"},
            {"/events/%1", "eventDetailPage"},
            {"/events/%1/edit", "eventFormPage"},
            {"/posts/%1", "postDetailPage"},
            {"/posts/%1/edit", "createPostPage"},
            {"/awards/%1", "awardDetailPage"},
            {"/audio/%1", "audioDetailPage"},
            {"/audio/%1/listen", "audioPlayerPage"},
            {"/pdfs/%1", "pdfDetailPage"},
            {"/pdfs/%1/read", "pdfReaderPage"},
            {"/users/%1", "publicUserProfilePage"},
            {"/messages/%1", "chatPage"},
        };
        for (const auto &[location, page] : locations) {
            // None of these is a plain positive id: a word, zero, a negative number, and digits
            // followed by letters, which some number conversions would read as 12.
            for (const char *segment : {"abc", "0", "-3", "12abc"}) {
                const QString at = QString::fromLatin1(location).arg(QLatin1String(segment));
                // The finished location also serves as the row's name, so `/events/%1/edit` with
                // `-3` is reported as `/events/-3/edit`. It is passed through `%s` because
                // `addRow` takes its first argument as a format.
                QTest::addRow("%s", qPrintable(at)) << at << QString::fromLatin1(page);
            }
        }
    }
    void parameterSegmentsNeverLeaveTheApp()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        test::BooksAppFixture f(true);
        f.router().go(location);
        // An unchanged location shows that no redirect took place. The page is then checked for
        // null before its name is read, and the empty launcher list at the end shows that no
        // browser was opened.
        QCOMPARE(f.router().location(), location);
        QVERIFY(f.router().currentPage());
        QCOMPARE(f.router().currentPage()->objectName(), page);
        QVERIFY(f.container->launcher->opened.isEmpty());
    }

    // A subject is asked for with a parameter of its own, `subject_id`, while an author is sent as
    // the pair `source_type` and `source_id`. An id that is a word becomes 0 and is still sent,
    // not dropped.
    void connectedContentPages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("query");
        QTest::newRow("a subject by a word") << "/book-community/subject/abc"
                                             << "subject" << 0 << "subject_id=0&limit=6";
        QTest::newRow("any type, unchanged") << "/book-community/author/12"
                                             << "author" << 12 << "source_type=author&source_id=12&limit=6";
    }
    void connectedContentPages()
    {
        QFETCH(QString, location);
        QFETCH(QString, type);
        QFETCH(int, id);
        QFETCH(QString, query);
        test::BooksAppFixture f(false);
        const QString connections = QStringLiteral("/api/content-connections.php");
        // The reply has to be in place before the visit, because opening the page is what sends
        // the request.
        f.service.reply(connections, {{"success", true}});
        f.router().go(location);
        // The cast gives null when another page is shown, and the check after it stops the test
        // before `type()` is called on a null pointer.
        auto *page = qobject_cast<ConnectedContentPage *>(f.router().currentPage());
        QVERIFY(page);
        QCOMPARE(page->type(), type);
        QCOMPARE(page->id(), id);
        QVERIFY(f.service.waitForRequests(connections));
        QStringList sent;
        // Joins the parameters in the order in which they were recorded, so the expected text
        // fixes their order as well as their values.
        for (const auto &[key, value] : f.service.last(connections).query)
            sent.append(key + QLatin1Char('=') + value);
        QCOMPARE(sent.join(QLatin1Char('&')), query);
        // With the fixture built on `false`, the request has to go out without an authorization
        // header, so these connections can be read by guests.
        QVERIFY(f.service.last(connections).header("authorization").isEmpty());
    }

    void branchRootsShowTheirPages()
    {
        AppRouterFixture f;
        f.router->start();
        // The order has to match that of the branches in the tables, because `goBranch` is given
        // the index and not a path. The session is left unsettled, so `/profile` opens without a
        // detour through the sign-in page.
        const QStringList roots = {"/home", "/books", "/community", "/digitals", "/profile"};
        for (int i = 0; i < roots.size(); ++i) {
            f.router->goBranch(i);
            QCOMPARE(f.router->location(), roots[i]);
            // Every root has its real page (stand-ins here), "/community" its
            // hub.
            const QString page =
                roots[i] == QLatin1String("/community") ? QStringLiteral("communityHubPage") : roots[i];
            QCOMPARE(f.router->currentPage()->objectName(), page);
        }
    }
};

// The class with `Q_OBJECT` is defined in this source file and not in a header, so its generated
// moc code has to be included here, after the class. Without it the meta-object that QTest uses to
// find the slots would be missing at link time.
KIRU_TEST_MAIN(TestAppRoutes)
#include "tst_app_routes.moc"
