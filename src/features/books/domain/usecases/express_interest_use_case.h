#pragma once

#include <qcoro/qcorotask.h>

#include "features/books/domain/entities/express_interest_params.h"
#include "features/books/domain/usecases/books_use_case.h"

namespace kiru {

// Tells the seller about the user's interest; gives the confirmation text.
class ExpressInterestUseCase : public BooksUseCase {
public:
    using BooksUseCase::BooksUseCase;

    QCoro::Task<Result<QString>> call(ExpressInterestParams params) { return m_repository->expressInterest(std::move(params)); }
};

} // namespace kiru
