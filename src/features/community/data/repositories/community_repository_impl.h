/*
 * Declares the repository that stands between the community use cases and the one community data
 * source. Its method bodies are spread over several .cpp files by programme, and they all work
 * through the single shared pointer held here, the only state of the class.
 */
#pragma once

#include <memory>

#include "features/community/domain/repositories/community_repository.h"

namespace kiru {

class CommunityRemoteDataSource;

class CommunityRepositoryImpl : public CommunityRepository {
public:
    explicit CommunityRepositoryImpl(std::shared_ptr<CommunityRemoteDataSource> remote);

    QCoro::Task<Result<QList<ReviewEntity>>> getReviews() override;
    QCoro::Task<Result<ReviewEntity>> getReview(int id) override;
    QCoro::Task<Result<QList<ReviewCommentEntity>>> getReviewComments(int reviewId) override;
    QCoro::Task<Result<WriteReviewResult>> createReview(WriteReviewParams params) override;
    QCoro::Task<Result<ReviewLikeResult>> toggleReviewLike(int reviewId) override;
    QCoro::Task<Result<ReviewCommentEntity>> addReviewComment(QString text, int reviewId) override;
    // Also leads to views being recorded, as the data source does that itself for the reviews it
    // returns.
    QCoro::Task<Result<QList<ReviewEntity>>> getTopReviewsForBook(std::optional<QString> author, int bookId, int limit,
                                                                  QString title) override;
    QCoro::Task<Result<ReviewerStudioEntity>> getReviewerStudio() override;

    QCoro::Task<Result<CommunityListFeedEntity>> getCommunityList(QString listType) override;

private:
    // Shared ownership keeps the data source alive at least as long as this repository.
    std::shared_ptr<CommunityRemoteDataSource> m_remote;
};

} // namespace kiru
