#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/books/domain/entities/book_entity.h"
#include "features/books/presentation/states/books_status.h"

namespace kiru {

// Everything that decides which listings the list shows. The web service
// applies all but `language`, `condition` and `isNegotiable`, which the page
// applies to the listings loaded.
struct BooksCriteria {
    QString query;
    QString category;
    QString author;
    bool featured = false;
    bool rare = false;
    int edition = 0;  // 0: any
    int sellerId = 0; // 0: any seller
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    QString city;
    std::optional<QString> language;
    std::optional<QString> condition;
    bool isNegotiable = false;
    QString sort; // empty: the web service's own order

    bool operator==(const BooksCriteria &) const = default;
};

struct BooksState {
    BooksStatus status = BooksStatus::Initial;
    QList<BookEntity> books; // every page loaded so far
    int totalAvailable = 0;
    BooksCriteria criteria;
    int randomSeed = 0; // sent with every page of one search
    int page = 1;       // the last page loaded
    bool hasMore = true;
    bool isLoadingMore = false;
    std::optional<QString> errorMessage;

    // Whether the filter sheet holds anything; the search text, author,
    // featured, edition and seller do not count.
    bool hasActiveFilters() const;
    QString searchHint() const;

    bool operator==(const BooksState &) const = default;
};

// A complete set of criteria: a first load, a retry, a refresh or a filter.
struct BooksLoadRequested {
    BooksCriteria criteria;
    bool operator==(const BooksLoadRequested &) const = default;
};

// A new search text; the filters stay.
struct BooksSearchChanged {
    QString query;
    bool operator==(const BooksSearchChanged &) const = default;
};

struct BooksLoadMoreRequested {
    bool operator==(const BooksLoadMoreRequested &) const = default;
};

using BooksEvent = std::variant<BooksLoadRequested, BooksSearchChanged, BooksLoadMoreRequested>;

} // namespace kiru
