#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// Withdraws the user's interest in a listing.
class RemoveInterestUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<Unit>> call(int bookId) { return m_repository->removeInterest(bookId); }
};

} // namespace kiru
