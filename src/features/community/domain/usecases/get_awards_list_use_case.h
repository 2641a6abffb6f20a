#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/community/domain/repositories/community_repository.h"

namespace kiru {

// Every award, in the web service's order.
class GetAwardsListUseCase : public UseCase<CommunityRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<AwardListItemEntity>>> call() { return m_repository->getAwardsList(); }
};

} // namespace kiru
