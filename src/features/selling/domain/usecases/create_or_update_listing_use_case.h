#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// Saves a new or edited listing; gives its id.
class CreateOrUpdateListingUseCase : public UseCase<SellingRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<int>> call(SellBookParams params)
    {
        return m_repository->createOrUpdateListing(std::move(params));
    }
};

} // namespace kiru
