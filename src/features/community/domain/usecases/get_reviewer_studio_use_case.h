#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/community/domain/repositories/community_repository.h"

namespace kiru {

// The signed-in reviewer's studio: monetization, rates and earnings.
class GetReviewerStudioUseCase : public UseCase<CommunityRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<ReviewerStudioEntity>> call() { return m_repository->getReviewerStudio(); }
};

} // namespace kiru
