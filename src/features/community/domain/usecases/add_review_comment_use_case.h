#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/community/domain/repositories/community_repository.h"

namespace kiru {

// Comments on a review; gives the new comment.
class AddReviewCommentUseCase : public UseCase<CommunityRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<ReviewCommentEntity>> call(QString text, int reviewId)
    {
        return m_repository->addReviewComment(std::move(text), reviewId);
    }
};

} // namespace kiru
