/*
 * Runs the requests behind one review and turns their replies into new states. handle() starts one
 * coroutine per event, which emits a busy state, awaits its use case and emits the outcome.
 * Emissions start from next(), read afresh after the wait, so flags other actions set meanwhile
 * are kept. The two loads also compare m_loadGeneration, which drops replies overtaken by a newer
 * review load.
 */
#include "features/reviews/presentation/states/review_detail_bloc.h"

#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/reviews/domain/usecases/add_review_comment_use_case.h"
#include "features/reviews/domain/usecases/get_review_comments_use_case.h"
#include "features/reviews/domain/usecases/get_review_use_case.h"
#include "features/reviews/domain/usecases/toggle_review_like_use_case.h"

namespace kiru {

ReviewDetailBloc::ReviewDetailBloc(std::shared_ptr<GetReviewUseCase> getReview,
                                   std::shared_ptr<ToggleReviewLikeUseCase> toggleLike,
                                   std::shared_ptr<GetReviewCommentsUseCase> getComments,
                                   std::shared_ptr<AddReviewCommentUseCase> addComment,
                                   std::shared_ptr<ToggleFollowUseCase> toggleFollow)
    : m_getReview(std::move(getReview)), m_toggleLike(std::move(toggleLike)), m_getComments(std::move(getComments)),
      m_addComment(std::move(addComment)), m_toggleFollow(std::move(toggleFollow))
{
}

void ReviewDetailBloc::handle(ReviewDetailEvent event)
{
    // The returned tasks are not awaited: a QCoro task starts at once and runs on after its handle
    // is gone. Ids and body are passed by value, so they live in the coroutine and not in this
    // event.
    std::visit(Overloaded{
                   [this](ReviewDetailLoadRequested &e) { onLoad(e.reviewId); },
                   [this](ReviewDetailLikeToggleRequested &e) { onToggleLike(e.reviewId); },
                   [this](ReviewDetailCommentsLoadRequested &e) { onLoadComments(e.reviewId); },
                   [this](ReviewDetailCommentSubmitRequested &e) { onSubmitComment(e.reviewId, std::move(e.body)); },
                   [this](ReviewDetailFollowToggleRequested &) { onToggleFollow(); },
               },
               event);
}

ReviewDetailState ReviewDetailBloc::next() const
{
    ReviewDetailState copy = state();
    copy.commentError.reset();
    return copy;
}

QCoro::Task<> ReviewDetailBloc::onLoad(int reviewId)
{
    // Holds the bloc while the coroutine lives, so resuming after co_await does not touch a
    // destroyed object. The other handlers do the same.
    auto self = keepAlive();
    // A second load makes the number 2; when the first one's reply arrives holding 1, it is
    // dropped below without an emission.
    const int generation = ++m_loadGeneration;
    ReviewDetailState loading = next();
    loading.status = ReviewDetailStatus::loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<ReviewEntity> result = co_await m_getReview->call(reviewId);
    if (generation != m_loadGeneration)
        co_return;
    ReviewDetailState done = next();
    // A failure leaves done.review alone, so a review loaded earlier stays in the state beside the
    // error.
    if (result.isLeft()) {
        done.status = ReviewDetailStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = ReviewDetailStatus::success;
        done.review = result.right();
    }
    emit(done);
    // Queued after either outcome, but not for an overtaken load, which returned above; the newer
    // load requests its own comments.
    add(ReviewDetailCommentsLoadRequested{reviewId});
}

QCoro::Task<> ReviewDetailBloc::onLoadComments(int reviewId)
{
    auto self = keepAlive();
    // Read, not raised: comments belong to the current review load, and a newer one makes their
    // reply stale.
    const int generation = m_loadGeneration;
    ReviewDetailState loading = next();
    loading.commentsStatus = ReviewCommentsStatus::loading;
    emit(loading);

    const Result<QList<ReviewCommentEntity>> result = co_await m_getComments->call(reviewId);
    if (generation != m_loadGeneration)
        co_return;
    ReviewDetailState done = next();
    if (result.isLeft()) {
        // The comments shown before stay.
        done.commentsStatus = ReviewCommentsStatus::failure;
        done.commentError = result.left().message;
    } else {
        done.commentsStatus = ReviewCommentsStatus::success;
        done.comments = result.right();
    }
    emit(done);
}

QCoro::Task<> ReviewDetailBloc::onToggleLike(int reviewId)
{
    // Without a loaded review there is nothing to change, and a second request while one toggle
    // runs is ignored.
    if (!state().review || state().likeInFlight)
        co_return;
    auto self = keepAlive();
    const ReviewEntity liked = *state().review;
    ReviewDetailState sending = next();
    sending.likeInFlight = true;
    sending.actionMessage.reset();
    emit(sending);

    const Result<ReviewLikeResult> result = co_await m_toggleLike->call(reviewId);
    ReviewDetailState done = next();
    done.likeInFlight = false;
    // copyWith() takes likes, comments, followers, liked and following in that order; the reply
    // supplies the first and fourth.
    if (result.isLeft())
        done.actionMessage = result.left().message;
    else
        done.review =
            liked.copyWith(result.right().count, std::nullopt, std::nullopt, result.right().liked, std::nullopt);
    emit(done);
}

QCoro::Task<> ReviewDetailBloc::onToggleFollow()
{
    const std::optional<ReviewEntity> &current = state().review;
    // A reviewer id of 0 or less cannot be followed; ReviewDetailBody::showsFollow() hides the
    // button by the same test.
    if (!current || current->reviewerId <= 0 || state().followInFlight)
        co_return;
    auto self = keepAlive();
    const ReviewEntity followed = *current;
    ReviewDetailState sending = next();
    sending.followInFlight = true;
    sending.actionMessage.reset();
    emit(sending);

    const Result<FollowToggleResult> result = co_await m_toggleFollow->call(followed.reviewerId);
    ReviewDetailState done = next();
    done.followInFlight = false;
    if (result.isLeft())
        done.actionMessage = result.left().message;
    else
        done.review = followed.copyWith(std::nullopt, std::nullopt, result.right().followersCount, std::nullopt,
                                        result.right().isFollowing);
    emit(done);
}

QCoro::Task<> ReviewDetailBloc::onSubmitComment(int reviewId, QString body)
{
    auto self = keepAlive();
    ReviewDetailState sending = next();
    sending.commentSubmitting = true;
    emit(sending);

    const Result<ReviewCommentEntity> result = co_await m_addComment->call(std::move(body), reviewId);
    ReviewDetailState done = next();
    done.commentSubmitting = false;
    // On success the reply is appended and the count raised by one locally, 4 becoming 5, with no
    // reload. On failure both stay as they were.
    if (result.isLeft()) {
        done.commentError = result.left().message;
    } else {
        done.comments.append(result.right());
        if (done.review)
            done.review = done.review->copyWith(std::nullopt, done.review->commentsCount + 1, std::nullopt,
                                                std::nullopt, std::nullopt);
    }
    emit(done);
}

} // namespace kiru
