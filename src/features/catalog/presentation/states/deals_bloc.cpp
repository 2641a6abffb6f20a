/*
 * Loads the deals and changes the status of a single deal. Every read of the list goes through
 * reload(), which settles answers by ticket; load() puts a Loading state before it, and update()
 * calls it once a change is accepted. The status at the time an answer arrives decides whether a
 * failure replaces the view or is only reported.
 */
#include "features/catalog/presentation/states/deals_bloc.h"

#include "features/catalog/domain/usecases/catalog_use_cases.h"

namespace kiru {

DealsState DealsState::copyWith(DealsStatus next, std::optional<QList<DealEntity>> newItems,
                                std::optional<QString> error, std::optional<QString> updateError) const
{
    DealsState copy;
    copy.status = next;
    copy.items = newItems ? std::move(*newItems) : QList<DealEntity>(items);
    copy.errorMessage = std::move(error);
    copy.updateErrorMessage = std::move(updateError);
    copy.refreshNotice = refreshNotice;
    return copy;
}

DealsBloc::DealsBloc(std::shared_ptr<GetDealsUseCase> getDeals, std::shared_ptr<UpdateDealStatusUseCase> updateStatus)
    : m_getDeals(std::move(getDeals)), m_updateStatus(std::move(updateStatus))
{
}

void DealsBloc::handle(DealsEvent event)
{
    // A quiet refresh goes straight to reload() and so emits nothing until the answer is in.
    std::visit(Overloaded{[this](DealsLoadRequested &) { load(); },
                          [this](DealsRefreshRequested &request) { request.quiet ? reload() : load(); },
                          [this](DealStatusUpdateRequested &request) { update(request.dealId, request.status); }},
               event);
}

QCoro::Task<> DealsBloc::load()
{
    auto self = keepAlive();
    emit(state().copyWith(DealsStatus::Loading));
    co_await reload();
}

QCoro::Task<> DealsBloc::reload()
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    const Result<QList<DealEntity>> result = co_await m_getDeals->call();
    // Updating counts as shown because update() emits it with the items kept. After load() the
    // status is Loading, so a first load that fails ends in Failure.
    const bool shown = state().status == DealsStatus::Success || state().status == DealsStatus::Updating;
    switch (ticket.settle(result.isRight(), shown)) {
    case LatestRequest::Outcome::Drop:
        co_return;
    case LatestRequest::Outcome::ShowContent:
        emit(state().copyWith(DealsStatus::Success, result.right()));
        break;
    case LatestRequest::Outcome::ShowError:
        emit(state().copyWith(DealsStatus::Failure, std::nullopt, result.left().message));
        break;
    case LatestRequest::Outcome::ShowMessage: {
        // The cards stay; the page tells it in passing.
        DealsState kept = state().copyWith(DealsStatus::Success);
        // The copy above sets Success, which also ends an Updating state when the reload after an
        // accepted change fails.
        kept.refreshNotice.report(result.left().message);
        emit(kept);
        break;
    }
    }
}

QCoro::Task<> DealsBloc::update(int dealId, QString status)
{
    auto self = keepAlive();
    // Also clears the message of an earlier refused change, as copyWith gets none.
    emit(state().copyWith(DealsStatus::Updating));
    const Result<Unit> result = co_await m_updateStatus->call(dealId, status);
    if (result.isLeft()) {
        // The message goes in the fourth argument, updateErrorMessage; errorMessage stays empty,
        // as the list itself did not fail to load.
        emit(state().copyWith(DealsStatus::Success, std::nullopt, std::nullopt, result.left().message));
        co_return;
    }
    // Calls reload() and not load(), so the status goes from Updating to the outcome without
    // Loading in between.
    co_await reload();
}

} // namespace kiru
