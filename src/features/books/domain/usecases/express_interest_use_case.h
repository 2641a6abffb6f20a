#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// Tells the seller about the user's interest; gives the confirmation text.
class ExpressInterestUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(ExpressInterestParams params)
    {
        return m_repository->expressInterest(std::move(params));
    }
};

} // namespace kiru
