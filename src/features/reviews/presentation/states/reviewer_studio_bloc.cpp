/*
 * Loads the reviewer studio through ListHolder's load(), handing it the quiet flag, the fetch and
 * the step that stores the result.
 */
#include "features/reviews/presentation/states/reviewer_studio_bloc.h"

#include "features/reviews/domain/usecases/get_reviewer_studio_use_case.h"

namespace kiru {

ReviewerStudioBloc::ReviewerStudioBloc(std::shared_ptr<GetReviewerStudioUseCase> getStudio)
    : ListHolder({ReviewerStudioStatus::loading, ReviewerStudioStatus::success, ReviewerStudioStatus::failure}),
      m_getStudio(std::move(getStudio))
{
}

void ReviewerStudioBloc::handle(ReviewerStudioEvent event)
{
    // std::get suits a variant with one alternative; the fetch lambda owns its own share of the
    // use case.
    load(
        std::get<ReviewerStudioLoadRequested>(event).quiet, [getStudio = m_getStudio] { return getStudio->call(); },
        [](ReviewerStudioState &shown, const ReviewerStudioEntity &studio) { shown.studio = studio; });
}

} // namespace kiru
