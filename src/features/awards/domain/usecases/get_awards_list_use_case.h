#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/awards/domain/repositories/awards_repository.h"

namespace kiru {

// Every award, in the web service's order.
class GetAwardsListUseCase : public UseCase<AwardsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<AwardListItemEntity>>> call() { return m_repository->getAwardsList(); }
};

} // namespace kiru
