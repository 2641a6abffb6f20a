#pragma once

#include <QString>
#include <optional>

namespace kiru {

// The criteria of one page of the listing search. Every member but `page` is
// optional; the data source sends only what is set and meaningful.
struct BooksQuery {
    int page = 1;
    std::optional<int> sellerId;
    std::optional<QString> search;
    std::optional<QString> category;
    std::optional<QString> author;
    std::optional<QString> city;
    std::optional<QString> sort;
    bool featured = false;
    bool rare = false;
    std::optional<int> edition;
    std::optional<int> excludeId;
    std::optional<int> seed;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;

    bool operator==(const BooksQuery &) const = default;
};

} // namespace kiru
