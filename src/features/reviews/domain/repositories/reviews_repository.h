#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/reviews/domain/entities/review_entity.h"
#include "features/reviews/domain/entities/reviewer_studio_entity.h"

namespace kiru {

// The reviews and the reviewer studio as their state holders see them: every operation
// gives a Failure or its value, and never throws.
class ReviewsRepository {
public:
    virtual ~ReviewsRepository() = default;

    // Reviews.
    virtual QCoro::Task<Result<QList<ReviewEntity>>> getReviews() = 0;
    virtual QCoro::Task<Result<ReviewEntity>> getReview(int id) = 0;
    virtual QCoro::Task<Result<QList<ReviewCommentEntity>>> getReviewComments(int reviewId) = 0;
    virtual QCoro::Task<Result<WriteReviewResult>> createReview(WriteReviewParams params) = 0;
    virtual QCoro::Task<Result<ReviewLikeResult>> toggleReviewLike(int reviewId) = 0;
    virtual QCoro::Task<Result<ReviewCommentEntity>> addReviewComment(QString text, int reviewId) = 0;
    virtual QCoro::Task<Result<QList<ReviewEntity>>> getTopReviewsForBook(std::optional<QString> author, int bookId,
                                                                          int limit, QString title) = 0;

    // Reviewer studio.
    virtual QCoro::Task<Result<ReviewerStudioEntity>> getReviewerStudio() = 0;
};

} // namespace kiru
