#include "features/reviews/presentation/states/reviews_bloc.h"

#include "core/state/settled_reload.h"

#include "features/reviews/domain/usecases/create_review_use_case.h"
#include "features/reviews/domain/usecases/get_reviews_use_case.h"

namespace kiru {

namespace {

void clearPublishOutcome(ReviewsState &state)
{
    state.actionMessage.reset();
    state.published = false;
    state.createdReviewId.reset();
}

} // namespace

ReviewsBloc::ReviewsBloc(std::shared_ptr<GetReviewsUseCase> getReviews,
                         std::shared_ptr<CreateReviewUseCase> createReview)
    : m_getReviews(std::move(getReviews)), m_createReview(std::move(createReview))
{
}

void ReviewsBloc::handle(ReviewsEvent event)
{
    std::visit(Overloaded{
                   [this](ReviewsLoadRequested &) { onLoad(false); },
                   [this](ReviewsRefreshRequested &refresh) { onLoad(refresh.quiet); },
                   [this](ReviewsCreateRequested &create) { onCreate(std::move(create.params)); },
               },
               event);
}

QCoro::Task<> ReviewsBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == ReviewsStatus::success)) {
        ReviewsState loading = state();
        loading.status = ReviewsStatus::loading;
        loading.errorMessage.reset();
        clearPublishOutcome(loading);
        emit(loading);
    }

    const Result<QList<ReviewEntity>> result = co_await m_getReviews->call();
    const auto next = settledReload(
        ticket, result, state(), state().status == ReviewsStatus::success,
        [](ReviewsState &shown, const QList<ReviewEntity> &items) {
            shown.status = ReviewsStatus::success;
            shown.errorMessage.reset();
            shown.items = items;
        },
        [](ReviewsState &shown, const QString &message) {
            shown.status = ReviewsStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

QCoro::Task<> ReviewsBloc::onCreate(WriteReviewParams params)
{
    auto self = keepAlive();
    ReviewsState sending = state();
    sending.errorMessage.reset();
    sending.isActionLoading = true;
    clearPublishOutcome(sending);
    emit(sending);

    const Result<WriteReviewResult> result = co_await m_createReview->call(std::move(params));
    ReviewsState done = state();
    done.errorMessage.reset();
    done.isActionLoading = false;
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
        emit(done);
        co_return;
    }
    done.published = true;
    done.createdReviewId = result.right().reviewId;
    emit(done);
    add(ReviewsLoadRequested{});
}

} // namespace kiru
