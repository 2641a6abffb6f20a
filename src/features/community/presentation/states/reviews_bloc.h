#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/community/presentation/states/reviews_state.h"

namespace kiru {

class CreateReviewUseCase;
class GetReviewsUseCase;

// The reviews list, and publishing a review (which reloads the list). The
// newest load wins: an older load's answer is dropped.
class ReviewsBloc : public Bloc<ReviewsEvent, ReviewsState> {
public:
    ReviewsBloc(std::shared_ptr<GetReviewsUseCase> getReviews, std::shared_ptr<CreateReviewUseCase> createReview);

protected:
    void handle(ReviewsEvent event) override;

private:
    QCoro::Task<> onLoad();
    QCoro::Task<> onCreate(WriteReviewParams params);

    std::shared_ptr<GetReviewsUseCase> m_getReviews;
    std::shared_ptr<CreateReviewUseCase> m_createReview;
    int m_loadGeneration = 0;
};

} // namespace kiru
