#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/books/domain/entities/book_entity.h"
#include "features/books/domain/entities/books_list_result.h"
#include "features/books/domain/entities/books_query.h"
#include "features/books/domain/entities/express_interest_params.h"

namespace kiru {

// The marketplace's data as the state holders see it: every operation gives
// a Failure or its value, and never throws.
class BooksRepository {
public:
    virtual ~BooksRepository() = default;

    virtual QCoro::Task<Result<BooksListResult>> getBooks(BooksQuery query) = 0;
    virtual QCoro::Task<Result<BookEntity>> getBookDetails(int id) = 0;
    virtual QCoro::Task<Result<QString>> expressInterest(ExpressInterestParams params) = 0;
};

} // namespace kiru
