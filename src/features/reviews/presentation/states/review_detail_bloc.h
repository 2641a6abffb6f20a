#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/reviews/presentation/states/review_detail_state.h"

namespace kiru {

class AddReviewCommentUseCase;
class GetReviewCommentsUseCase;
class GetReviewUseCase;
class ToggleFollowUseCase;
class ToggleReviewLikeUseCase;

// One review: the review, then its comments; like, follow and comment each
// with its own in-flight flag. A successful action changes the shown review
// without a reload; a failed like or follow leaves it as it was and reports
// in `actionMessage`.
class ReviewDetailBloc : public Bloc<ReviewDetailEvent, ReviewDetailState> {
public:
    ReviewDetailBloc(std::shared_ptr<GetReviewUseCase> getReview, std::shared_ptr<ToggleReviewLikeUseCase> toggleLike,
                     std::shared_ptr<GetReviewCommentsUseCase> getComments,
                     std::shared_ptr<AddReviewCommentUseCase> addComment,
                     std::shared_ptr<ToggleFollowUseCase> toggleFollow);

protected:
    void handle(ReviewDetailEvent event) override;

private:
    QCoro::Task<> onLoad(int reviewId);
    QCoro::Task<> onLoadComments(int reviewId);
    QCoro::Task<> onToggleLike(int reviewId);
    QCoro::Task<> onToggleFollow();
    QCoro::Task<> onSubmitComment(int reviewId, QString body);
    // The current state as the base of the next one, without the comment
    // error (it lasts one emission).
    ReviewDetailState next() const;

    std::shared_ptr<GetReviewUseCase> m_getReview;
    std::shared_ptr<ToggleReviewLikeUseCase> m_toggleLike;
    std::shared_ptr<GetReviewCommentsUseCase> m_getComments;
    std::shared_ptr<AddReviewCommentUseCase> m_addComment;
    std::shared_ptr<ToggleFollowUseCase> m_toggleFollow;
    int m_loadGeneration = 0;
};

} // namespace kiru
