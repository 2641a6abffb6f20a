/*
 * Passes a review id straight to the repository and returns its task unawaited, so the comment
 * list or the Failure reaches the caller unchanged.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// The comments on a review.
class GetReviewCommentsUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<ReviewCommentEntity>>> call(int reviewId)
    {
        return m_repository->getReviewComments(reviewId);
    }
};

} // namespace kiru
