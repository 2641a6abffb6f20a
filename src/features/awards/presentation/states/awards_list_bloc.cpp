/*
 * Answers both list events with the same asynchronous read and emits a loading state first, then a
 * success or failure state.
 */
#include "features/awards/presentation/states/awards_list_bloc.h"

#include "features/awards/domain/usecases/get_awards_list_use_case.h"

namespace kiru {

AwardsListBloc::AwardsListBloc(std::shared_ptr<GetAwardsListUseCase> getAwards) : m_getAwards(std::move(getAwards)) {}

void AwardsListBloc::handle(AwardsListEvent event)
{
    std::visit(Overloaded{
                   [this](AwardsListLoadRequested &) { onLoad(); },
                   [this](AwardsListRefreshRequested &) { onLoad(); },
               },
               event);
}

QCoro::Task<> AwardsListBloc::onLoad()
{
    // Held in the coroutine frame because members are still used after the co_await.
    auto self = keepAlive();
    const int generation = ++m_loadGeneration;
    AwardsListState loading = state();
    loading.status = AwardsListStatus::loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<QList<AwardListItemEntity>> result = co_await m_getAwards->call();
    // With loads 1 and 2 running, the counter stands at 2, so the answer to load 1 is dropped
    // whenever it comes.
    if (generation != m_loadGeneration)
        co_return;
    // Starts from the current state, so a failure leaves the earlier items in place.
    AwardsListState done = state();
    if (result.isLeft()) {
        done.status = AwardsListStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = AwardsListStatus::success;
        done.errorMessage.reset();
        done.items = result.right();
    }
    emit(done);
}

} // namespace kiru
