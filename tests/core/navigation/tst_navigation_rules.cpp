/*
 * Checks the functions that turn a location's text into a decision: how it is parsed and written,
 * whether it needs an account, whether it belongs to the app or the site, which page is its
 * parent, and which numbers, flags and texts its arguments hold. Most tests run over a table, one
 * row per rule or edge case, and a row's name says what it is there for. No router or window takes
 * part; the argument helpers get a route state put together by hand. The last test covers the
 * spacing that screens keep at their bottom edge.
 */
#include <QtTest>

#include "core/navigation/app_location.h"
#include "core/navigation/app_paths.h"
#include "core/navigation/route_args.h"
#include "core/navigation/shell_insets.h"
#include "support/test_main.h"

using namespace kiru;

// Lets an optional integer be a column of a test table, whose cells are stored as variants.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// No route matching happens here: the query helpers read the parsed location, while the path
// helpers read the parameters exactly as the test passes them.
RouteState stateFor(const QString &location, const QHash<QString, QString> &parameters = {})
{
    RouteState state;
    state.location = AppLocation::parse(location);
    state.pathParameters = parameters;
    return state;
}
} // namespace

class TestNavigationRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void locationsReadAndWriteQueries()
    {
        // The sample packs the odd cases into one query: both spellings of a blank, a repeated
        // key, a pair without a name, a key without an equals sign, and a fragment.
        const AppLocation location = AppLocation::parse(QStringLiteral("/books?q=war+and%20peace&a=1&a=2&=x&flag#top"));
        QCOMPARE(location.path(), QStringLiteral("/books"));
        QCOMPARE(location.query(QStringLiteral("q")), QStringLiteral("war and peace"));
        QCOMPARE(location.query(QStringLiteral("a")), QStringLiteral("2")); // the last one counts
        QCOMPARE(location.query(QStringLiteral("flag")), QString());
        QVERIFY(!location.hasQuery(QStringLiteral("missing")));
        // Writing gives the query back as it came, with its mixed "+" and "%20" and the nameless
        // pair. Only the fragment is gone.
        QCOMPARE(location.toString(), QStringLiteral("/books?q=war+and%20peace&a=1&a=2&=x&flag"));

        // A whole location travels as one value, so its own separators must be escaped. A blank
        // becomes "+" and a real plus "%2B"; without that difference "1+2" would come back as "1
        // 2".
        const AppLocation built = AppLocation::build(
            QStringLiteral("/login"), {{QStringLiteral("next"), QStringLiteral("/books?search=a b&x=1+2")}});
        QCOMPARE(built.toString(), QStringLiteral("/login?next=%2Fbooks%3Fsearch%3Da+b%26x%3D1%2B2"));
        QCOMPARE(built.query(QStringLiteral("next")), QStringLiteral("/books?search=a b&x=1+2"));
        // Letters outside ASCII are escaped byte by byte in UTF-8, so "é" gives two escapes. The
        // marks "~", ".", "_" and "-" stay as they are.
        QCOMPARE(encodeQueryComponent(QStringLiteral("héllo~._-")), QStringLiteral("h%C3%A9llo~._-"));
        // All trailing slashes go, not just one. An empty location stands for the root.
        QCOMPARE(canonicalPath(QStringLiteral("/wallet//")), QStringLiteral("/wallet"));
        QCOMPARE(AppLocation::parse(QString()).path(), QStringLiteral("/"));
    }

    void accountOnlyPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("authed");
        QTest::newRow("wallet") << "/wallet" << true;
        QTest::newRow("below wallet") << "/wallet/deposit" << true;
        // The query plays no part in the decision; only the path before it is matched.
        QTest::newRow("with a query") << "/books/mine?tab=sold" << true;
        // Every page below "/pdfs" in this table needs an account, while the catalogue itself,
        // further down, does not.
        QTest::newRow("any pdf page") << "/pdfs/7" << true;
        QTest::newRow("pdf reader") << "/pdfs/7/read?download=1" << true;
        // For rentals and audio the middle segment must be a number: "/rentals/7/edit" needs an
        // account, "/rentals/x/edit" does not match the rule.
        QTest::newRow("rental edit") << "/rentals/7/edit" << true;
        QTest::newRow("rental edit, query") << "/rentals/7/edit?x=1" << true;
        QTest::newRow("audio listen") << "/audio/3/listen" << true;
        QTest::newRow("account delete") << "/account/delete" << true;
        QTest::newRow("bulk sellers") << "/bulk-sellers" << true;
        QTest::newRow("pdf catalogue") << "/pdfs" << false;
        QTest::newRow("books") << "/books" << false;
        QTest::newRow("rental detail") << "/rentals/7" << false;
        QTest::newRow("rental edit, not a number") << "/rentals/x/edit" << false;
        QTest::newRow("audio detail") << "/audio/3" << false;
        QTest::newRow("audio listen, not a number") << "/audio/x/listen" << false;
        // A prefix has to end where a segment ends, otherwise "/walletx" would pass for "/wallet".
        QTest::newRow("letters after wallet") << "/walletx" << false;
        QTest::newRow("accounts") << "/accounts" << false;
        QTest::newRow("profile") << "/profile" << false;
    }
    void accountOnlyPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, authed);
        QCOMPARE(isAuthedAppPath(path), authed);
    }

    void nativeAndSitePaths()
    {
        QVERIFY(isNativeAppPath(QStringLiteral("/home")));
        QVERIFY(isNativeAppPath(QStringLiteral("/author/books/3")));
        QVERIFY(isNativeAppPath(QStringLiteral("/new-released/4")));
        QVERIFY(!isNativeAppPath(QStringLiteral("/homes")));
        QVERIFY(!isNativeAppPath(QStringLiteral("/webview")));
        // Native prefixes match whole segments too, so a longer first segment that merely begins
        // like a known one is refused, as with "/homes" above.
        QVERIFY(!isNativeAppPath(QStringLiteral("/book-community/author/1")));
        QVERIFY(!isNativeAppPath(QStringLiteral("/book.php")));
        QVERIFY(!isNativeAppPath(QStringLiteral("/author")));

        QVERIFY(isSingleSlashRelativePath(QStringLiteral("/")));
        QVERIFY(isSingleSlashRelativePath(QStringLiteral("/read-pdf?id=3")));
        // A second slash makes the rest a host name, and browsers read a backslash there as a
        // slash, so both forms would lead to another host.
        QVERIFY(!isSingleSlashRelativePath(QStringLiteral("//other.host/x")));
        QVERIFY(!isSingleSlashRelativePath(QStringLiteral("/\\other.host/x")));
        QVERIFY(!isSingleSlashRelativePath(QStringLiteral("https://other.host/x")));
        QVERIFY(!isSingleSlashRelativePath(QStringLiteral("wallet")));
        QVERIFY(!isSingleSlashRelativePath(QString()));

        // A location the web service gives opens only a page of the app.
        QVERIFY(isInAppLocation(QStringLiteral("/authors/15")));
        // One leading slash and a familiar beginning are not enough: the text after "/auth" does
        // not form a page of the app. The blog path below is well formed and refused as well,
        // because the app has no such page.
        QVERIFY(!isInAppLocation(QStringLiteral("/auth//x://evil.example/3")));
        QVERIFY(!isInAppLocation(QStringLiteral("//evil.example/books/1")));
        QVERIFY(!isInAppLocation(QStringLiteral("/blog/post-1")));
    }

    void siteTargetsNeverLeaveTheSite_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path"); // empty: no target
        QTest::newRow("path") << "/pricing?a=1"
                              << "/pricing?a=1";
        QTest::newRow("slash added") << "pricing"
                                     << "/pricing";
        QTest::newRow("other host") << "//other.host/x"
                                    << "";
        QTest::newRow("backslash") << "\\other.host"
                                   << "";
        QTest::newRow("full address") << "https://other.host"
                                      << "";
        // Browsers drop tabs and line breaks: "/\t/x" would become "//x".
        QTest::newRow("tab after the slash") << "/\t/other.host"
                                             << "";
        QTest::newRow("line break") << "/\n/other.host"
                                    << "";
        // Here no second slash follows, yet the target is refused: a control character rules it
        // out wherever it stands.
        QTest::newRow("carriage return inside") << "/a\rb"
                                                << "";
        // Joined from pieces because a plain literal converted to a string would end at the NUL,
        // leaving just "/a".
        QTest::newRow("NUL") << QString(QStringLiteral("/a") + QChar(0) + QStringLiteral("b")) << "";
        QTest::newRow("DEL") << "/a\x7f"
                             << "";
    }
    void siteTargetsNeverLeaveTheSite()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        const std::optional<QString> site = sitePathTarget(target);
        QCOMPARE(site.value_or(QString()), path);
        // For a target that brings its own slash, both functions must give the same verdict.
        // Others are left out, because sitePathTarget adds the missing slash to "pricing" while
        // isSingleSlashRelativePath refuses a path without one.
        if (target.startsWith(QLatin1Char('/')))
            QCOMPARE(isSingleSlashRelativePath(target), !path.isEmpty());
    }

    void parentPages_data()
    {
        // Parents come from two sources: a table of named pages, and otherwise the location with
        // its last segment cut off, so "/rentals/7/edit" gives "/rentals/7". What is left without
        // a parent goes to "/home".
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("parent");
        QTest::newRow("top level") << "/books"
                                   << "/home";
        QTest::newRow("detail") << "/books/42"
                                << "/books";
        QTest::newRow("edit") << "/rentals/7/edit"
                              << "/rentals/7";
        QTest::newRow("below wallet") << "/wallet/deposit"
                                      << "/wallet";
        QTest::newRow("account delete") << "/account/delete"
                                        << "/account";
        // Cutting would give "/users", but the parent is the community page, so this case cannot
        // be left to shortening.
        QTest::newRow("user") << "/users/5"
                              << "/community";
        QTest::newRow("browser sign-in") << "/auth/desktop"
                                         << "/login";
        QTest::newRow("new release") << "/new-released/3"
                                     << "/books";
        QTest::newRow("author") << "/author/7"
                                << "/profile";
        // Shortening alone would give "/author". The expected "/dashboard" shows that the table is
        // asked first.
        QTest::newRow("table before shortening") << "/author/books"
                                                 << "/dashboard";
        QTest::newRow("account settings") << "/account-settings"
                                          << "/account";
        QTest::newRow("notifications") << "/notifications"
                                       << "/profile";
        QTest::newRow("wallet") << "/wallet"
                                << "/dashboard";
        QTest::newRow("root") << "/"
                              << "/home";
        // The slash inside the query must not be taken for a path separator; cutting there would
        // give "/books?search=x".
        QTest::newRow("query ignored") << "/books?search=x/y"
                                       << "/home";
        // The table compares the text as it is, so the extra slash loses the entry for "/wallet"
        // and its parent "/dashboard".
        QTest::newRow("trailing slash misses the table") << "/wallet/"
                                                         << "/home";
    }
    void parentPages()
    {
        QFETCH(QString, location);
        QFETCH(QString, parent);
        QCOMPARE(parentPageLocation(location), parent);
    }

    void routeArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("value");
        QTest::newRow("digits") << "12" << std::optional<int>(12);
        QTest::newRow("minus") << "-3" << std::optional<int>(-3);
        QTest::newRow("plus") << "+4" << std::optional<int>(4);
        QTest::newRow("letters") << "abc" << std::optional<int>();
        QTest::newRow("trailing letters") << "12a" << std::optional<int>();
        QTest::newRow("hex") << "0x1F" << std::optional<int>();
        // Blanks around the number are dropped, but one between digits makes it unreadable.
        QTest::newRow("blanks") << " 5 " << std::optional<int>(5);
        QTest::newRow("blank inside") << "1 2" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        // Above 2147483647, the largest 32-bit integer, the result is no value rather than a
        // wrapped number.
        QTest::newRow("too large") << "99999999999" << std::optional<int>();
    }
    void routeArguments()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, value);
        QCOMPARE(parseRouteInt(text), value);
        // The same text goes in both ways. In the query it must be encoded, or the plus of "+4"
        // would be read back as a blank.
        const RouteState state =
            stateFor(QStringLiteral("/x?id=") + encodeQueryComponent(text), {{QStringLiteral("id"), text}});
        // The three helpers differ on unreadable text. For "abc" pathId gives 0, editId gives an
        // optional holding 0, and queryId gives no value, so only the last lets a caller tell a
        // bad number from a zero.
        QCOMPARE(pathId(state, QStringLiteral("id")), value.value_or(0));
        QCOMPARE(editId(state, QStringLiteral("id")), std::optional<int>(value.value_or(0)));
        QCOMPARE(queryId(state, QStringLiteral("id")), value);
    }

    void queryFlagsAndTexts()
    {
        const RouteState state = stateFor(QStringLiteral("/x?a=1&b=true&c=&focus=comment"));
        // Without a third argument only "1" sets a flag, so "true" does not. With one, the value
        // is compared to that text instead.
        QVERIFY(queryFlag(state, QStringLiteral("a")));
        QVERIFY(!queryFlag(state, QStringLiteral("b")));
        QVERIFY(!queryFlag(state, QStringLiteral("missing")));
        QVERIFY(queryFlag(state, QStringLiteral("focus"), QStringLiteral("comment")));
        // A key that is present but empty counts as given; the fallback is for a missing key.
        QCOMPARE(queryText(state, QStringLiteral("c"), QStringLiteral("fallback")), QString(""));
        QCOMPARE(queryText(state, QStringLiteral("missing"), QStringLiteral("fallback")), QStringLiteral("fallback"));
        QCOMPARE(queryInt(state, QStringLiteral("missing"), 1), 1);
        QCOMPARE(pathId(state, QStringLiteral("missing")), 0);
    }

    void bottomInsets()
    {
        // The 16 is added while the first number is at most 80. So {} with 8 gives 0 + 8 + 16 =
        // 24, {80, 10} with 0 gives 10 + 0 + 16 = 26, and {81, 10} with 8 gives 10 + 8 = 18.
        QCOMPARE(shellScrollBottomPadding({}, 8), 24);
        QCOMPARE(shellScrollBottomPadding({81, 10}, 8), 18);
        QCOMPARE(shellScrollBottomPadding({80, 10}, 0), 26);
        // The bottom margin is the same 24 as above; 20 goes to both sides and 12 to the top.
        QCOMPARE(shellScrollInsets({}, 20, 12, 8), QMargins(20, 12, 20, 24));
        // The 30 replaces the default of 16 and is not added to it.
        QCOMPARE(filterSheetBottomInset({0, 30}), 30);
        QCOMPARE(filterSheetBottomInset({}), 16);
        QCOMPARE(ShellBottomClearance().height(), 16);
    }
};

KIRU_TEST_MAIN(TestNavigationRules)
#include "tst_navigation_rules.moc"
