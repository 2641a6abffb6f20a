/*
 * Loads the buyers interested in a book. An event passes through handle into the coroutine onLoad,
 * which takes a ticket, may emit a loading state, awaits the use case and hands ticket and result
 * to settledReload. A state is emitted at the end only if that call returns one.
 */
#include "features/books/presentation/states/interested_buyers_bloc.h"

#include "core/state/settled_reload.h"
#include "features/books/domain/usecases/get_interested_buyers_use_case.h"

namespace kiru {

InterestedBuyersBloc::InterestedBuyersBloc(std::shared_ptr<GetInterestedBuyersUseCase> getBuyers)
    : m_getBuyers(std::move(getBuyers))
{
}

void InterestedBuyersBloc::handle(InterestedBuyersEvent event)
{
    std::visit(Overloaded{[this](InterestedBuyersLoadRequested &e) { onLoad(e); }}, event);
}

// The event is taken by value because handle's own copy is gone once this coroutine suspends.
QCoro::Task<> InterestedBuyersBloc::onLoad(InterestedBuyersLoadRequested event)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    // A quiet load skips the loading state only over a loaded list; after a failure it is still
    // shown.
    if (!(event.quiet && state().status == InterestedBuyersStatus::Success)) {
        InterestedBuyersState loading = state();
        loading.status = InterestedBuyersStatus::Loading;
        if (event.bookId)
            loading.bookId = event.bookId;
        loading.errorMessage.reset();
        emit(loading);
    }

    const std::optional<int> bookId = event.bookId;
    const Result<QList<InterestedBuyerEntity>> result = co_await m_getBuyers->call(bookId);
    // Read again after the wait, since other events may have changed the state meanwhile.
    InterestedBuyersState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == InterestedBuyersStatus::Success,
        [](InterestedBuyersState &shown, const QList<InterestedBuyerEntity> &buyers) {
            shown.status = InterestedBuyersStatus::Success;
            shown.items = buyers;
        },
        [](InterestedBuyersState &shown, const QString &message) {
            shown.status = InterestedBuyersStatus::Failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
