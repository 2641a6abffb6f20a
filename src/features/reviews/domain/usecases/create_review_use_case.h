/*
 * Moves the review's parameters on to the repository and returns its task as it is, so the caller
 * awaits the repository's own value or Failure.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// Publishes a review.
class CreateReviewUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<WriteReviewResult>> call(WriteReviewParams params)
    {
        return m_repository->createReview(std::move(params));
    }
};

} // namespace kiru
