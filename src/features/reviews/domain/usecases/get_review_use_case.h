/*
 * Looks up a single review by id through the repository, adding no check of its own: the id and
 * the result pass through unchanged.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// One review.
class GetReviewUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<ReviewEntity>> call(int reviewId) { return m_repository->getReview(reviewId); }
};

} // namespace kiru
