#include "features/rentals/presentation/states/rentals_list_bloc.h"

#include "core/state/settled_reload.h"
#include "features/rentals/domain/usecases/rentals_use_cases.h"

namespace kiru {

RentalsListState RentalsListState::copyWith(RentalsListStatus next, std::optional<QList<RentalListItemEntity>> newItems,
                                            std::optional<QString> message) const
{
    RentalsListState copy;
    copy.status = next;
    copy.items = newItems ? std::move(*newItems) : QList<RentalListItemEntity>(items);
    copy.errorMessage = std::move(message);
    copy.refreshNotice = refreshNotice;
    return copy;
}

RentalsListBloc::RentalsListBloc(std::shared_ptr<GetRentalsUseCase> getRentals) : m_getRentals(std::move(getRentals)) {}

void RentalsListBloc::handle(RentalsListEvent event)
{
    // Loading and refreshing are the same work.
    const auto *refresh = std::get_if<RentalsListRefreshRequested>(&event);
    load(refresh && refresh->quiet);
}

QCoro::Task<> RentalsListBloc::load(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == RentalsListStatus::success))
        emit(state().copyWith(RentalsListStatus::loading));
    const Result<QList<RentalListItemEntity>> result = co_await m_getRentals->call();
    const auto next = settledReload(
        ticket, result, state(), state().status == RentalsListStatus::success,
        [](RentalsListState &shown, const QList<RentalListItemEntity> &items) {
            shown = shown.copyWith(RentalsListStatus::success, items);
        },
        [](RentalsListState &shown, const QString &message) {
            shown = shown.copyWith(RentalsListStatus::failure, std::nullopt, message);
        });
    if (next)
        emit(*next);
}

} // namespace kiru
