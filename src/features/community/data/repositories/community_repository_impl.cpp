/*
 * Serves the review and reviewer studio operations by starting the matching data source call and
 * passing its task to resultOf, which gives callers a Result in place of an exception. The methods
 * add no caching, checks or retries. The event and list operations of the same class are defined
 * in community_repository_events.cpp and community_repository_lists.cpp and use the same m_remote.
 */
#include "features/community/data/repositories/community_repository_impl.h"

#include "core/network/result_of.h"
#include "features/community/data/datasources/community_remote_data_source.h"

namespace kiru {

// The pointer must not be null, since the methods call through it without a test.
CommunityRepositoryImpl::CommunityRepositoryImpl(std::shared_ptr<CommunityRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<ReviewEntity>>> CommunityRepositoryImpl::getReviews()
{
    return resultOf(m_remote->getReviews());
}

QCoro::Task<Result<ReviewEntity>> CommunityRepositoryImpl::getReview(int id)
{
    return resultOf(m_remote->getReview(id));
}

QCoro::Task<Result<QList<ReviewCommentEntity>>> CommunityRepositoryImpl::getReviewComments(int reviewId)
{
    return resultOf(m_remote->getReviewComments(reviewId));
}

QCoro::Task<Result<WriteReviewResult>> CommunityRepositoryImpl::createReview(WriteReviewParams params)
{
    return resultOf(m_remote->createReview(std::move(params)));
}

QCoro::Task<Result<ReviewLikeResult>> CommunityRepositoryImpl::toggleReviewLike(int reviewId)
{
    return resultOf(m_remote->toggleReviewLike(reviewId));
}

QCoro::Task<Result<ReviewCommentEntity>> CommunityRepositoryImpl::addReviewComment(QString text, int reviewId)
{
    return resultOf(m_remote->addReviewComment(std::move(text), reviewId));
}

QCoro::Task<Result<QList<ReviewEntity>>>
CommunityRepositoryImpl::getTopReviewsForBook(std::optional<QString> author, int bookId, int limit, QString title)
{
    // The id and the limit are neighbouring ints, so swapping them would still compile; keep the
    // order author, bookId, limit, title.
    return resultOf(m_remote->getTopReviewsForBook(std::move(author), bookId, limit, std::move(title)));
}

QCoro::Task<Result<ReviewerStudioEntity>> CommunityRepositoryImpl::getReviewerStudio()
{
    return resultOf(m_remote->getReviewerStudio());
}

} // namespace kiru
