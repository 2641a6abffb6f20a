/*
 * Declares the repository that serves review calls from a remote data source and hands back
 * Results. It holds no state but the pointer to that source.
 */
#pragma once

#include <memory>

#include "features/reviews/domain/repositories/reviews_repository.h"

namespace kiru {

// A forward declaration is enough, since a shared_ptr member does not need the complete type; the
// .cpp includes it to make the calls.
class ReviewsRemoteDataSource;

class ReviewsRepositoryImpl : public ReviewsRepository {
public:
    explicit ReviewsRepositoryImpl(std::shared_ptr<ReviewsRemoteDataSource> remote);

    QCoro::Task<Result<QList<ReviewEntity>>> getReviews() override;
    QCoro::Task<Result<ReviewEntity>> getReview(int id) override;
    QCoro::Task<Result<QList<ReviewCommentEntity>>> getReviewComments(int reviewId) override;
    QCoro::Task<Result<WriteReviewResult>> createReview(WriteReviewParams params) override;
    QCoro::Task<Result<ReviewLikeResult>> toggleReviewLike(int reviewId) override;
    QCoro::Task<Result<ReviewCommentEntity>> addReviewComment(QString text, int reviewId) override;
    QCoro::Task<Result<QList<ReviewEntity>>> getTopReviewsForBook(std::optional<QString> author, int bookId, int limit,
                                                                  QString title) override;
    QCoro::Task<Result<ReviewerStudioEntity>> getReviewerStudio() override;

private:
    // Shared ownership keeps the source alive as long as this repository; the methods use it
    // without a null check, so it must be set.
    std::shared_ptr<ReviewsRemoteDataSource> m_remote;
};

} // namespace kiru
