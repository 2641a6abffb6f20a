#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/reviews/presentation/states/reviews_state.h"

namespace kiru {

class CreateReviewUseCase;
class GetReviewsUseCase;

// The reviews list, and publishing a review (which reloads the list). Loads
// settle as reloads of one list: a failed reload never hides reviews already
// shown, and a quiet refresh shows no loading state over them.
class ReviewsBloc : public ListHolder<ReviewsEvent, ReviewsState> {
public:
    ReviewsBloc(std::shared_ptr<GetReviewsUseCase> getReviews, std::shared_ptr<CreateReviewUseCase> createReview);

protected:
    void handle(ReviewsEvent event) override;
    // A new load or publish clears the last publish's outcome too.
    void clearOutcome(ReviewsState &state) const override;

private:
    void reload(bool quiet);

    std::shared_ptr<GetReviewsUseCase> m_getReviews;
    std::shared_ptr<CreateReviewUseCase> m_createReview;
};

} // namespace kiru
