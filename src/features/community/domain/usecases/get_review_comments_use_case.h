/*
 * Forwards a review id to the community repository and returns its task unchanged, so a failed
 * load arrives as a Failure in the Result.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/community/domain/repositories/community_repository.h"

namespace kiru {

// The comments on a review.
class GetReviewCommentsUseCase : public UseCase<CommunityRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<ReviewCommentEntity>>> call(int reviewId)
    {
        return m_repository->getReviewComments(reviewId);
    }
};

} // namespace kiru
