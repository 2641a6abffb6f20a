/*
 * Passes each call on to the remote data source and wraps its task with resultOf, so callers work
 * with a Result where the source would throw. There is no caching, retrying or checking here.
 */
#include "features/reviews/data/repositories/reviews_repository_impl.h"

#include "core/network/result_of.h"
#include "features/reviews/data/datasources/reviews_remote_data_source.h"

namespace kiru {

ReviewsRepositoryImpl::ReviewsRepositoryImpl(std::shared_ptr<ReviewsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<ReviewEntity>>> ReviewsRepositoryImpl::getReviews()
{
    // This is a plain function that returns the wrapped task, not a coroutine, so the data source
    // is called at once, before anyone awaits the result. The methods below work the same way.
    return resultOf(m_remote->getReviews());
}

QCoro::Task<Result<ReviewEntity>> ReviewsRepositoryImpl::getReview(int id)
{
    return resultOf(m_remote->getReview(id));
}

QCoro::Task<Result<QList<ReviewCommentEntity>>> ReviewsRepositoryImpl::getReviewComments(int reviewId)
{
    return resultOf(m_remote->getReviewComments(reviewId));
}

QCoro::Task<Result<WriteReviewResult>> ReviewsRepositoryImpl::createReview(WriteReviewParams params)
{
    // The parameters are already this method's own copy, so they are moved on without another one.
    return resultOf(m_remote->createReview(std::move(params)));
}

QCoro::Task<Result<ReviewLikeResult>> ReviewsRepositoryImpl::toggleReviewLike(int reviewId)
{
    return resultOf(m_remote->toggleReviewLike(reviewId));
}

QCoro::Task<Result<ReviewCommentEntity>> ReviewsRepositoryImpl::addReviewComment(QString text, int reviewId)
{
    return resultOf(m_remote->addReviewComment(std::move(text), reviewId));
}

QCoro::Task<Result<QList<ReviewEntity>>>
ReviewsRepositoryImpl::getTopReviewsForBook(std::optional<QString> author, int bookId, int limit, QString title)
{
    // Has a side effect through the data source: it also starts recording views for the reviews it
    // returns.
    return resultOf(m_remote->getTopReviewsForBook(std::move(author), bookId, limit, std::move(title)));
}

QCoro::Task<Result<ReviewerStudioEntity>> ReviewsRepositoryImpl::getReviewerStudio()
{
    return resultOf(m_remote->getReviewerStudio());
}

} // namespace kiru
