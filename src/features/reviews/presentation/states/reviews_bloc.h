#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/reviews/presentation/states/reviews_state.h"

namespace kiru {

class CreateReviewUseCase;
class GetReviewsUseCase;

// The reviews list, and publishing a review (which reloads the list). Loads
// settle through LatestRequest: a failed reload never hides reviews already
// shown, and a quiet refresh shows no loading state over them.
class ReviewsBloc : public Bloc<ReviewsEvent, ReviewsState> {
public:
    ReviewsBloc(std::shared_ptr<GetReviewsUseCase> getReviews, std::shared_ptr<CreateReviewUseCase> createReview);

protected:
    void handle(ReviewsEvent event) override;

private:
    QCoro::Task<> onLoad(bool quiet);
    QCoro::Task<> onCreate(WriteReviewParams params);

    std::shared_ptr<GetReviewsUseCase> m_getReviews;
    std::shared_ptr<CreateReviewUseCase> m_createReview;
    LatestRequest m_loads;
};

} // namespace kiru
