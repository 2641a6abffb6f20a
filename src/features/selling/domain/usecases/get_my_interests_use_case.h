#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// The listings the signed-in user is interested in.
class GetMyInterestsUseCase : public UseCase<SellingRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<BuyerInterestEntity>>> call() { return m_repository->getMyInterests(); }
};

} // namespace kiru
