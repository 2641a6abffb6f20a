#include "features/reviews/presentation/states/reviewer_studio_bloc.h"

#include "core/state/settled_reload.h"
#include "features/reviews/domain/usecases/get_reviewer_studio_use_case.h"

namespace kiru {

ReviewerStudioBloc::ReviewerStudioBloc(std::shared_ptr<GetReviewerStudioUseCase> getStudio)
    : m_getStudio(std::move(getStudio))
{
}

void ReviewerStudioBloc::handle(ReviewerStudioEvent event)
{
    std::visit(Overloaded{[this](ReviewerStudioLoadRequested &request) { onLoad(request.quiet); }}, event);
}

QCoro::Task<> ReviewerStudioBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == ReviewerStudioStatus::success)) {
        ReviewerStudioState loading = state();
        loading.status = ReviewerStudioStatus::loading;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<ReviewerStudioEntity> result = co_await m_getStudio->call();
    ReviewerStudioState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == ReviewerStudioStatus::success,
        [](ReviewerStudioState &shown, const ReviewerStudioEntity &studio) {
            shown.status = ReviewerStudioStatus::success;
            shown.studio = studio;
        },
        [](ReviewerStudioState &shown, const QString &message) {
            shown.status = ReviewerStudioStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
