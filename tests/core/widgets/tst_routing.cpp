/*
 * Clicks through an AppRouter as a user would and checks the page on top, its location and the
 * depth of the branch stack. Each test builds its own router from the same two-branch
 * configuration, starts it and shows its view before the first click. Pages are recognised by
 * object name, so every page built here gets one. The theme and the router navigation are set up
 * once, before the first test.
 */
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/catalog/catalog_listing_detail_page.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/routing/router_navigator.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Returns an empty string when the router has no page, so a comparison fails with both names
// printed instead of dereferencing null.
QString pageName(const AppRouter &router)
{
    return router.currentPage() ? router.currentPage()->objectName() : QString();
}

// The name is captured by value because the returned builder runs later, when the router needs the
// page and this call's argument may be gone.
PageBuilder labelPage(const QString &name)
{
    return [name](const RouteState &state) -> QWidget * {
        auto *page = new QLabel(state.fullLocation());
        page->setObjectName(name);
        return page;
    };
}

// A books branch whose list page holds two author links; the author page.
RouterConfig config()
{
    RouterConfig config;
    ShellBranch home;
    home.initialLocation = QStringLiteral("/home");
    home.routes = {{QStringLiteral("/home"), labelPage(QStringLiteral("home")), {}, {}}};
    ShellBranch books;
    books.initialLocation = QStringLiteral("/books");
    // The last field of the first route yields the author query, or an empty string without one,
    // so the full list and an author's list give different values although both have the path
    // /books.
    books.routes = {
        {QStringLiteral("/books"),
         [](const RouteState &state) -> QWidget * {
             auto *page = new QWidget;
             page->setObjectName(state.query(QStringLiteral("author")) ? QStringLiteral("booksByAuthor")
                                                                       : QStringLiteral("bookList"));
             auto *byName = new AuthorLink(page);
             byName->setObjectName(QStringLiteral("byName"));
             byName->setAuthor(QStringLiteral("Bealu Girma"));
             // The page has no layout, so the links get fixed places: one covers y 0 to 23, the
             // other y 40 to 63. A click in the centre of one cannot land on the other.
             byName->setGeometry(0, 0, 200, 24);
             auto *byId = new AuthorLink(page);
             byId->setObjectName(QStringLiteral("byId"));
             byId->setAuthor(QStringLiteral("Bealu Girma"), 7);
             byId->setGeometry(0, 40, 200, 24);
             return page;
         },
         {},
         [](const RouteState &state) { return state.query(QStringLiteral("author")).value_or(QString()); }},
        {QStringLiteral("/authors/:id"), labelPage(QStringLiteral("author")), {}, {}},
    };
    config.branches = {home, books};
    config.errorBuilder = labelPage(QStringLiteral("error"));
    // Starts in the second branch, on the list page that holds the links.
    config.initialLocation = QStringLiteral("/books");
    return config;
}

} // namespace

class RoutingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installTheme();
        useRouterNavigation();
    }

    // Author links push over the page that shows them; Back returns to it.
    void authorLinksPushTheirTarget()
    {
        AppRouter router(config());
        router.start();
        router.view()->resize(800, 600);
        router.view()->show();
        QCOMPARE(pageName(router), QStringLiteral("bookList"));

        QTest::mouseClick(router.currentPage()->findChild<AuthorLink *>(QStringLiteral("byId")), Qt::LeftButton);
        QCOMPARE(pageName(router), QStringLiteral("author"));
        QCOMPARE(router.location(), QStringLiteral("/authors/7"));
        // Two pages: the list and the author page pushed over it.
        QCOMPARE(router.shellBranchDepth(), 2);
        router.pop();
        QCOMPARE(pageName(router), QStringLiteral("bookList"));

        // The page and its link are looked up anew after the pop; no pointer from before the first
        // click is kept.
        QTest::mouseClick(router.currentPage()->findChild<AuthorLink *>(QStringLiteral("byName")), Qt::LeftButton);
        QCOMPARE(pageName(router), QStringLiteral("booksByAuthor"));
        QCOMPARE(router.currentState()->query(QStringLiteral("author")), QStringLiteral("Bealu Girma"));
        QVERIFY(router.canPop());
        router.pop();
        QCOMPARE(pageName(router), QStringLiteral("bookList"));
    }

    // The detail page is stacked over the page that opens it and keeps its
    // location; its back button removes it.
    void detailPageIsPushedAndPopped()
    {
        AppRouter router(config());
        router.start();
        router.view()->resize(800, 600);
        router.view()->show();
        // Kept to show at the end that the very same widget comes back, not a rebuilt list with
        // the same name.
        QWidget *list = router.currentPage();
        // Attached after start(), so the first navigation is not counted and the push alone must
        // account for the single signal, even though the location stays /books.
        QSignalSpy changes(&router, &AppRouter::locationChanged);

        CatalogListingDetail detail;
        detail.pageTitle = QStringLiteral("Buyer request");
        detail.item = QJsonObject{{QStringLiteral("title"), QStringLiteral("Oromay")}};
        appPushPage(list, new CatalogListingDetailPage(detail));
        QCOMPARE(pageName(router), QStringLiteral("catalogListingDetailPage"));
        QCOMPARE(router.location(), QStringLiteral("/books"));
        QVERIFY(router.canPop());
        QCOMPARE(router.shellBranchDepth(), 2);
        QCOMPARE(changes.size(), 1);

        auto *page = qobject_cast<CatalogListingDetailPage *>(router.currentPage());
        QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
        QCOMPARE(router.currentPage(), list);
        QVERIFY(!router.canPop());
    }
};

KIRU_TEST_MAIN(RoutingTest)
#include "tst_routing.moc"
