/*
 * Builds the route table of the marketplace branch and turns each location into the arguments its
 * pages take. Every entry holds a path, a builder that makes the page for a parent widget, its
 * child routes and an optional page key. The builders run later, when a location is opened, and
 * read ids and filters from the RouteState they are given. The book list serves three paths with
 * one page class and differs only in its BookListArgs. The page bundles made here hand factories
 * to catalogue pages, which open further pages through them.
 */
#include "app/routes/books_routes.h"

#include <QStringList>

#include "core/navigation/route_args.h"
#include "features/author_books/presentation/pages/author_book_form_page.h"
#include "features/author_books/presentation/pages/my_author_books_page.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/books/presentation/pages/book_list_page.h"
#include "features/catalog/presentation/pages/author_detail_page.h"
#include "features/catalog/presentation/pages/authors_page.h"
#include "features/catalog/presentation/pages/buyer_request_form_page.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/catalog/presentation/pages/my_deals_page.h"
#include "features/catalog/presentation/pages/new_released_detail_page.h"
#include "features/catalog/presentation/pages/shop_from_authors_page.h"
#include "features/presales/presentation/pages/manage_presale_page.h"
#include "features/presales/presentation/pages/my_presale_order_detail_page.h"
#include "features/presales/presentation/pages/presale_create_page.h"
#include "features/presales/presentation/pages/presale_detail_page.h"
#include "features/selling/presentation/pages/book_sell_page.h"
#include "features/selling/presentation/pages/dashboard_page.h"
#include "features/selling/presentation/pages/interested_buyers_page.h"
#include "features/selling/presentation/pages/my_interests_page.h"
#include "features/selling/presentation/pages/my_listings_page.h"

namespace kiru {

// Children are written without a leading slash and extend the parent's path, so "sell" under
// "/books" is "/books/sell". The fixed names are listed ahead of ":id", which has the same
// single-segment shape; keep that order when adding a child, so that a word such as "mine" is not
// taken for an id.
RouteList booksBranchRoutes()
{
    // Shared by the three list routes, which capture it by copy because their builders outlive
    // this call.
    const auto list = [](BookListArgs args, QWidget *parent) -> QWidget * {
        return new BookListPage(std::move(args), parent);
    };
    return {
        {QStringLiteral("/books"),
         [list](const RouteState &state, QWidget *parent) { return list(bookListArgs(state), parent); },
         {
             {QStringLiteral("sell"),
              [](const RouteState &state, QWidget *parent) {
                  // "/books/sell?edit=12" passes the id 12 to the selling page; the same path
                  // without "edit" passes whatever queryId gives for a missing parameter.
                  return new BookSellPage(queryId(state, QStringLiteral("edit")), parent);
              },
              {},
              {}},
             {QStringLiteral("mine"), pageOf<MyListingsPage>(), {}, {}},
             {QStringLiteral("interests"), pageOf<MyInterestsPage>(), {}, {}},
             {QStringLiteral("buyers"),
              [](const RouteState &state, QWidget *parent) {
                  // The book comes from the query, not the path, as in "/books/buyers?book_id=5".
                  return new InterestedBuyersPage(queryId(state, QStringLiteral("book_id")), parent);
              },
              {},
              {}},
             {QStringLiteral(":id"),
              [](const RouteState &state, QWidget *parent) {
                  // The name given to pathId must match the ":id" in the route's path; renaming
                  // one without the other breaks the lookup.
                  return new BookDetailPage(pathId(state, QStringLiteral("id")), parent);
              },
              {},
              {}},
         },
         bookListPageKey},
        {QStringLiteral("/dashboard"), pageOf<DashboardPage>(), {}, {}},
        {QStringLiteral("/authors"),
         pageOf<AuthorsPage>(),
         {
             {QStringLiteral(":authorId"),
              [](const RouteState &state, QWidget *parent) {
                  // This path names its parameter "authorId", not "id" as the book routes do.
                  return new AuthorDetailPage(pathId(state, QStringLiteral("authorId")), parent);
              },
              {},
              {}},
         },
         {}},
        {QStringLiteral("/rare-books"),
         [list](const RouteState &, QWidget *parent) { return list(rareBooksArgs(), parent); },
         {},
         [](const RouteState &) { return QStringLiteral("rare"); }},
        {QStringLiteral("/first-editions"),
         [list](const RouteState &, QWidget *parent) { return list(firstEditionsArgs(), parent); },
         {},
         [](const RouteState &) { return QStringLiteral("first"); }},
        {QStringLiteral("/shop-from-authors"),
         [](const RouteState &, QWidget *parent) { return new ShopFromAuthorsPage(authorBookPages(), parent); },
         {},
         {}},
        {QStringLiteral("/presales"),
         [](const RouteState &, QWidget *parent) { return new PresalesCatalogPage(presalePages(), parent); },
         {{QStringLiteral("create"), pageOf<PresaleCreatePage>(), {}, {}}},
         {}},
        {QStringLiteral("/buyers"),
         [](const RouteState &, QWidget *parent) { return new BuyerRequestsPage(false, parent); },
         {
             {QStringLiteral("create"), pageOf<BuyerRequestFormPage>(), {}, {}},
             {QStringLiteral("mine"),
              [](const RouteState &, QWidget *parent) { return new BuyerRequestsPage(true, parent); },
              {},
              {}},
         },
         {}},
        {QStringLiteral("/deals"), pageOf<MyDealsPage>(), {}, {}},
        {QStringLiteral("/new-released/:id"),
         [](const RouteState &state, QWidget *parent) {
             // Takes the same bundle as "/shop-from-authors", so both open the author's book pages
             // through the same factories.
             return new NewReleasedDetailPage(pathId(state, QStringLiteral("id")), authorBookPages(), parent);
         },
         {},
         {}},
    };
}

// The factories make pages without a parent, so the code that calls them must give the page an
// owner or delete it. The bundle is built anew on each call and holds no state.
AuthorBookPages authorBookPages()
{
    AuthorBookPages pages;
    pages.myBooks = [] { return new MyAuthorBooksPage; };
    pages.form = [](std::optional<int> bookId) { return new AuthorBookFormPage(bookId); };
    return pages;
}

// Filters missing from the query get neutral values: the two numbers fall back to 0.
// "/books?category=art&edition=2" gives category "art" and edition 2, with sellerId 0.
BookListArgs bookListArgs(const RouteState &state)
{
    BookListArgs args;
    // "search" wins over "q": with "?search=tea&q=milk" the list searches for "tea". The fallback
    // is used only when query() returns no value for "search".
    args.search = state.query(QStringLiteral("search")).value_or(queryText(state, QStringLiteral("q")));
    args.category = queryText(state, QStringLiteral("category"));
    args.author = queryText(state, QStringLiteral("author"));
    args.featuredOnly = queryFlag(state, QStringLiteral("featured"));
    args.rareOnly = queryFlag(state, QStringLiteral("rare"));
    // A 0 stands for no chosen edition here, while firstEditionsArgs sets 1.
    args.edition = queryInt(state, QStringLiteral("edition"), 0);
    args.sellerId = queryInt(state, QStringLiteral("seller_id"), 0);
    args.sellerName = queryText(state, QStringLiteral("seller"));
    return args;
}

// Sets one filter and leaves the others at their defaults; the location's query plays no part.
BookListArgs rareBooksArgs()
{
    BookListArgs args;
    args.rareOnly = true;
    return args;
}

BookListArgs firstEditionsArgs()
{
    BookListArgs args;
    args.edition = 1;
    return args;
}

// Joins "books" and seven query values, in a fixed order, with hyphens. "/books?category=art"
// gives "books-null-art-null-null-null-null-null". The values are taken as raw text, before
// bookListArgs converts them.
QString bookListPageKey(const RouteState &state)
{
    QStringList parts = {QStringLiteral("books")};
    // A missing parameter still adds the word "null", so each value keeps its place and "art" as a
    // category gives another key than "art" as an author.
    for (const char *key : {"search", "category", "author", "featured", "rare", "edition", "seller_id"})
        parts << state.query(QLatin1String(key)).value_or(QStringLiteral("null"));
    return parts.join(QLatin1Char('-'));
}

// As with authorBookPages, these pages are made without a parent and the caller has to take them
// over. A campaign is opened by its id, an order by the JSON of its row.
PresalePages presalePages()
{
    PresalePages pages;
    pages.detail = [](int presaleId) { return new PresaleDetailPage(presaleId); };
    pages.manage = [](int presaleId) { return new ManagePresalePage(presaleId); };
    pages.orderDetail = [](const QJsonObject &row) {
        // The row is parsed at the moment the page is opened, so the page starts from the order as
        // the list holds it rather than from an id.
        return new MyPresaleOrderDetailPage(PresaleOrderEntity::fromJson(row));
    };
    return pages;
}

} // namespace kiru
