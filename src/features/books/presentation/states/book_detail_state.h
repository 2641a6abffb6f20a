#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/books/domain/entities/book_entity.h"
#include "features/books/domain/entities/express_interest_params.h"
#include "features/books/presentation/states/books_status.h"
#include "features/reviews/domain/entities/review_entity.h"

namespace kiru {

struct BookDetailState {
    BooksStatus status = BooksStatus::Initial;
    std::optional<BookEntity> book; // kept while a reload is on its way
    std::optional<QString> errorMessage;
    InterestStatus interestStatus = InterestStatus::Idle;
    std::optional<QString> interestMessage;
    QList<BookEntity> relatedBooks; // the seller's other listings
    bool relatedLoading = false;
    QList<ReviewEntity> topReviews; // up to three reviews of the book
    bool topReviewsLoading = false;

    bool operator==(const BookDetailState &) const = default;
};

struct BookDetailLoadRequested {
    int bookId = 0;
    bool operator==(const BookDetailLoadRequested &) const = default;
};

struct BookDetailExpressInterestRequested {
    ExpressInterestParams params;
    bool operator==(const BookDetailExpressInterestRequested &) const = default;
};

// The seller's other listings, without the one on show.
struct BookDetailRelatedLoadRequested {
    int sellerId = 0;
    int bookId = 0;
    bool operator==(const BookDetailRelatedLoadRequested &) const = default;
};

// The top reviews of the listing on show.
struct BookDetailTopReviewsLoadRequested {
    int bookId = 0;
    QString title;
    std::optional<QString> authorName;
    bool operator==(const BookDetailTopReviewsLoadRequested &) const = default;
};

using BookDetailEvent = std::variant<BookDetailLoadRequested, BookDetailExpressInterestRequested,
                                     BookDetailRelatedLoadRequested, BookDetailTopReviewsLoadRequested>;

} // namespace kiru
