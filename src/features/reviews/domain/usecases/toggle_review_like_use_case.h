/*
 * Asks the repository to flip the like on a review; the caller sends no wanted state, only the id,
 * and reads the outcome from the result.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// Likes or unlikes a review.
class ToggleReviewLikeUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<ReviewLikeResult>> call(int reviewId) { return m_repository->toggleReviewLike(reviewId); }
};

} // namespace kiru
