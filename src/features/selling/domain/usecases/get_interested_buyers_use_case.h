#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// Buyers interested in the seller's listings, or in one of them.
class GetInterestedBuyersUseCase : public UseCase<SellingRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<InterestedBuyerEntity>>> call(std::optional<int> bookId = std::nullopt)
    {
        return m_repository->getInterestedBuyers(bookId);
    }
};

} // namespace kiru
