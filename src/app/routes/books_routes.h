#pragma once

#include <QString>

#include "core/navigation/app_route.h"
#include "features/books/presentation/pages/book_list_args.h"
#include "features/catalog/presentation/pages/author_book_pages.h"
#include "features/catalog/presentation/pages/presale_pages.h"

namespace kiru {

// Shell branch 1: the marketplace.
RouteList booksBranchRoutes();

// What the book list shows, from "/books" and its query (or fixed, for
// "/rare-books" and "/first-editions").
BookListArgs bookListArgs(const RouteState &state);
BookListArgs rareBooksArgs();
BookListArgs firstEditionsArgs();
// The list page's identity: a /books location with another key builds a
// fresh list; the same key keeps the open one.
QString bookListPageKey(const RouteState &state);
// The author's catalogue pages that the storefront and the release page open.
AuthorBookPages authorBookPages();
// The presale pages that the presale lists open (a campaign, an order).
PresalePages presalePages();

} // namespace kiru
