/*
 * Loads the reviews and publishes a new one, both through the same state. Each coroutine first
 * emits a state with the last publish outcome cleared, awaits its use case and then writes the
 * result over the state current by then. A successful publish ends by queueing a load.
 */
#include "features/community/presentation/states/reviews_bloc.h"

#include "features/community/domain/usecases/create_review_use_case.h"
#include "features/community/domain/usecases/get_reviews_use_case.h"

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
                   [this](ReviewsLoadRequested &) { onLoad(); },
                   [this](ReviewsRefreshRequested &) { onLoad(); },
                   [this](ReviewsCreateRequested &create) { onCreate(std::move(create.params)); },
               },
               event);
}

QCoro::Task<> ReviewsBloc::onLoad()
{
    auto self = keepAlive();
    const int generation = ++m_loadGeneration;
    ReviewsState loading = state();
    loading.status = ReviewsStatus::loading;
    loading.errorMessage.reset();
    clearPublishOutcome(loading);
    emit(loading);

    const Result<QList<ReviewEntity>> result = co_await m_getReviews->call();
    // A load started during the wait has raised the counter, so this answer is dropped without an
    // emit and the newer load settles the status.
    if (generation != m_loadGeneration)
        co_return;
    ReviewsState done = state();
    if (result.isLeft()) {
        done.status = ReviewsStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = ReviewsStatus::success;
        done.errorMessage.reset();
        // Replaced on success only; after a failure the earlier reviews remain next to the error
        // message.
        done.items = result.right();
    }
    emit(done);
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
    // A refused publish returns here, so no reload follows and the list and its `status` stay as
    // they were.
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
        emit(done);
        co_return;
    }
    done.published = true;
    done.createdReviewId = result.right().reviewId;
    emit(done);
    // Queued after the emit: onLoad() begins by clearing the publish outcome, so listeners have to
    // get it from the state just emitted.
    add(ReviewsLoadRequested{});
}

} // namespace kiru
