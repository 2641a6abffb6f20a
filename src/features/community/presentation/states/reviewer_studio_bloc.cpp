/*
 * Loads the studio and publishes the progress as states: loading first, then the studio or an
 * error message. Overlapping loads are told apart by a counter.
 */
#include "features/community/presentation/states/reviewer_studio_bloc.h"

#include "features/community/domain/usecases/get_reviewer_studio_use_case.h"

namespace kiru {

ReviewerStudioBloc::ReviewerStudioBloc(std::shared_ptr<GetReviewerStudioUseCase> getStudio)
    : m_getStudio(std::move(getStudio))
{
}

void ReviewerStudioBloc::handle(ReviewerStudioEvent event)
{
    // The visitor must accept each type the event can hold, so a new event type without a matching
    // handler does not compile.
    std::visit(Overloaded{[this](ReviewerStudioLoadRequested &) { onLoad(); }}, event);
}

QCoro::Task<> ReviewerStudioBloc::onLoad()
{
    auto self = keepAlive();
    const int generation = ++m_loadGeneration;
    ReviewerStudioState loading = state();
    loading.status = ReviewerStudioStatus::loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<ReviewerStudioEntity> result = co_await m_getStudio->call();
    // With loads 1 and 2 under way, only answer 2 equals the counter.
    if (generation != m_loadGeneration)
        co_return;
    ReviewerStudioState done = state();
    done.errorMessage.reset();
    if (result.isLeft()) {
        // `studio` is left alone, so one loaded earlier stays in the state.
        done.status = ReviewerStudioStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = ReviewerStudioStatus::success;
        done.studio = result.right();
    }
    emit(done);
}

} // namespace kiru
