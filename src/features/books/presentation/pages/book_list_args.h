#pragma once

#include <QString>

namespace kiru {

// What a book list shows from the start: "/books" and its query, or the
// fixed lists "/rare-books" and "/first-editions". Empty texts, false and 0
// leave a criterion unset.
struct BookListArgs {
    QString search;
    QString category;
    QString author;
    bool featuredOnly = false;
    bool rareOnly = false;
    int edition = 0;
    int sellerId = 0;
    QString sellerName;

    bool operator==(const BookListArgs &) const = default;
};

// The label of the list's title, from the first criterion that applies
// (seller, rare, first editions, category, author, featured, search); empty
// for none. Later searches and filters do not change it.
QString bookListFilterLabel(const BookListArgs &args);
// "Books", or "Books · " and the label.
QString bookListTitle(const BookListArgs &args);

} // namespace kiru
