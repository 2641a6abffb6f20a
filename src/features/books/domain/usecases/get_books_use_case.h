#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/books_query.h"
#include "features/books/domain/entities/books_list_result.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// One page of the listing search.
class GetBooksUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<BooksListResult>> call(BooksQuery query) { return m_repository->getBooks(std::move(query)); }
};

} // namespace kiru
