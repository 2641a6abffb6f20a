#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// Marks one of the seller's listings as sold.
class MarkSoldUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<Unit>> call(int bookId) { return m_repository->markSold(bookId); }
};

} // namespace kiru
