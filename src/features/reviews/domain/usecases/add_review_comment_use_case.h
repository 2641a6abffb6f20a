#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// Comments on a review; gives the new comment.
class AddReviewCommentUseCase : public UseCase<ReviewsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<ReviewCommentEntity>> call(QString text, int reviewId)
    {
        return m_repository->addReviewComment(std::move(text), reviewId);
    }
};

} // namespace kiru
