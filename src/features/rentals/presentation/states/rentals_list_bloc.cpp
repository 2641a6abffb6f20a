#include "features/rentals/presentation/states/rentals_list_bloc.h"

#include "features/rentals/domain/usecases/rentals_use_cases.h"

namespace kiru {

RentalsListState RentalsListState::copyWith(RentalsListStatus next, std::optional<QList<RentalListItemEntity>> newItems,
                                            std::optional<QString> message) const
{
    RentalsListState copy;
    copy.status = next;
    copy.items = newItems ? std::move(*newItems) : QList<RentalListItemEntity>(items);
    copy.errorMessage = std::move(message);
    return copy;
}

RentalsListBloc::RentalsListBloc(std::shared_ptr<GetRentalsUseCase> getRentals) : m_getRentals(std::move(getRentals)) {}

void RentalsListBloc::handle(RentalsListEvent)
{
    // Loading and refreshing are the same work.
    load();
}

QCoro::Task<> RentalsListBloc::load()
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    emit(state().copyWith(RentalsListStatus::loading));
    const Result<QList<RentalListItemEntity>> result = co_await m_getRentals->call();
    if (!ticket.isCurrent())
        co_return;
    if (result.isLeft())
        emit(state().copyWith(RentalsListStatus::failure, std::nullopt, result.left().message));
    else
        emit(state().copyWith(RentalsListStatus::success, result.right()));
}

} // namespace kiru
