/*
 * Feeds the reviews list and publishes new reviews through ListHolder: load() serves both list
 * events, act() a publish.
 */
#include "features/reviews/presentation/states/reviews_bloc.h"

#include "features/reviews/domain/usecases/create_review_use_case.h"
#include "features/reviews/domain/usecases/get_reviews_use_case.h"

namespace kiru {

ReviewsBloc::ReviewsBloc(std::shared_ptr<GetReviewsUseCase> getReviews,
                         std::shared_ptr<CreateReviewUseCase> createReview)
    : ListHolder({ReviewsStatus::loading, ReviewsStatus::success, ReviewsStatus::failure}),
      m_getReviews(std::move(getReviews)), m_createReview(std::move(createReview))
{
}

void ReviewsBloc::handle(ReviewsEvent event)
{
    std::visit(Overloaded{
                   [this](ReviewsLoadRequested &) { reload(false); },
                   [this](ReviewsRefreshRequested &refresh) { reload(refresh.quiet); },
                   [this](ReviewsCreateRequested &create) {
                       // The lambda owns the use case and the moved params, so it does not depend
                       // on the event outliving the call. ReviewsLoadRequested goes along as the
                       // follow-up, so that the list takes in the new review.
                       act([createReview = m_createReview,
                            params = std::move(create.params)] { return createReview->call(params); },
                           [](ReviewsState &done, const WriteReviewResult &created) {
                               done.published = true;
                               done.createdReviewId = created.reviewId;
                           },
                           ReviewsLoadRequested{});
                   },
               },
               event);
}

void ReviewsBloc::clearOutcome(ReviewsState &state) const
{
    // The three go together: an id or published flag left from an earlier publish would be read as
    // the next one's result.
    state.actionMessage.reset();
    state.published = false;
    state.createdReviewId.reset();
}

void ReviewsBloc::reload(bool quiet)
{
    load(
        quiet, [getReviews = m_getReviews] { return getReviews->call(); },
        [](ReviewsState &shown, const QList<ReviewEntity> &items) { shown.items = items; });
}

} // namespace kiru
