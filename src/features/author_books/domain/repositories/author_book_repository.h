#pragma once

#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/author_books/domain/entities/author_book_entity.h"
#include "features/author_books/domain/entities/author_book_form_params.h"

namespace kiru {

// The author's own catalogue as the state holders see it: every operation
// gives a Failure or its value, and never throws.
class AuthorBookRepository {
public:
    virtual ~AuthorBookRepository() = default;

    virtual QCoro::Task<Result<MyAuthorBooks>> getMyAuthorBooks() = 0;
    virtual QCoro::Task<Result<AuthorBookEntity>> getAuthorBook(int id) = 0;
    // The id of the saved book.
    virtual QCoro::Task<Result<int>> createOrUpdateAuthorBook(AuthorBookFormParams params) = 0;
};

} // namespace kiru
