/*
 * Fetches all rental offers on either event and puts them in the state in place of the items held
 * before.
 */
#include "features/rentals/presentation/states/rentals_list_bloc.h"

#include "features/rentals/domain/usecases/rentals_use_cases.h"

namespace kiru {

RentalsListBloc::RentalsListBloc(std::shared_ptr<GetRentalsUseCase> getRentals)
    : ListHolder({RentalsListStatus::loading, RentalsListStatus::success, RentalsListStatus::failure}),
      m_getRentals(std::move(getRentals))
{
}

void RentalsListBloc::handle(RentalsListEvent event)
{
    // Loading and refreshing are the same work.
    const auto *refresh = std::get_if<RentalsListRefreshRequested>(&event);
    // Only a refresh can be quiet: for a load event the pointer is null and the test ends before
    // quiet is read.
    load(
        refresh && refresh->quiet, [getRentals = m_getRentals] { return getRentals->call(); },
        [](RentalsListState &shown, const QList<RentalListItemEntity> &items) { shown.items = items; });
}

} // namespace kiru
