#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/book_entity.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// One listing with everything the detail page shows.
class GetBookDetailsUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<BookEntity>> call(int id) { return m_repository->getBookDetails(id); }
};

} // namespace kiru
