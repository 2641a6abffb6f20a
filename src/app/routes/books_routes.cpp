#include "app/routes/books_routes.h"

#include <QStringList>

#include "app/branch_placeholder_page.h"
#include "core/navigation/route_args.h"

namespace kiru {

RouteList booksBranchRoutes()
{
    // In this order: "/books" (children "sell", "mine", "interests",
    // "buyers", ":id"; page key bookListPageKey), "/dashboard", "/authors"
    // (child ":authorId"), "/rare-books" and "/first-editions" (fixed
    // arguments, page keys "rare" and "first"), "/shop-from-authors",
    // "/presales" (child "create"), "/buyers" (children "create", "mine"),
    // "/deals", "/new-released/:id"; each added with its pages.
    return {
        {QStringLiteral("/books"),
         [](const RouteState &) { return new BranchPlaceholderPage(QStringLiteral("Books")); },
         {},
         {}},
    };
}

BookListArgs bookListArgs(const RouteState &state)
{
    BookListArgs args;
    args.search = state.query(QStringLiteral("search")).value_or(queryText(state, QStringLiteral("q")));
    args.category = queryText(state, QStringLiteral("category"));
    args.author = queryText(state, QStringLiteral("author"));
    args.featuredOnly = queryFlag(state, QStringLiteral("featured"));
    args.rareOnly = queryFlag(state, QStringLiteral("rare"));
    args.edition = queryInt(state, QStringLiteral("edition"), 0);
    args.sellerId = queryInt(state, QStringLiteral("seller_id"), 0);
    args.sellerName = queryText(state, QStringLiteral("seller"));
    return args;
}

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

QString bookListPageKey(const RouteState &state)
{
    QStringList parts = {QStringLiteral("books")};
    for (const char *key : {"search", "category", "author", "featured", "rare", "edition", "seller_id"})
        parts << state.query(QLatin1String(key)).value_or(QStringLiteral("null"));
    return parts.join(QLatin1Char('-'));
}

} // namespace kiru
