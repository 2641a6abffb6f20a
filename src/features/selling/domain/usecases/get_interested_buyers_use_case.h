#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

// Buyers interested in the seller's listings, or in one of them.
class GetInterestedBuyersUseCase : public UseCase<BooksRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<InterestedBuyerEntity>>> call(std::optional<int> bookId = std::nullopt)
    {
        return m_repository->getInterestedBuyers(bookId);
    }
};

} // namespace kiru
