#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// The signed-in reviewer's studio: monetization, rates and earnings.
class GetReviewerStudioUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<ReviewerStudioEntity>> call() { return m_repository->getReviewerStudio(); }
};

} // namespace kiru
