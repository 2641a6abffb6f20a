/*
 * The state and the two events that pass between the sell form and its bloc, as values compared
 * field by field.
 */
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "features/books/domain/entities/book_entity.h"
#include "features/selling/domain/entities/sell_book_params.h"

namespace kiru {

// Loading belongs to fetching the listing to edit and Saving to a submit.
enum class BookSellStatus { Initial, Loading, Saving, Success, Failure };

struct BookSellState {
    BookSellStatus status = BookSellStatus::Initial;
    std::optional<BookEntity> editBook; // the listing loaded for editing
    // Later states carry it over, so it counts only together with Success: a failed second save
    // still holds the first one's id.
    std::optional<int> savedBookId;     // the id a successful save returned
    std::optional<QString> errorMessage;

    bool operator==(const BookSellState &) const = default;
};

struct BookSellLoadForEditRequested {
    int bookId = 0;
    bool operator==(const BookSellLoadForEditRequested &) const = default;
};

struct BookSellSubmitRequested {
    SellBookParams params;
    bool operator==(const BookSellSubmitRequested &) const = default;
};

using BookSellEvent = std::variant<BookSellLoadForEditRequested, BookSellSubmitRequested>;

} // namespace kiru
