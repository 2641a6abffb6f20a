/*
 * Loads the interested buyers, for one listing or for all, by handing ListHolder's load the call
 * to make and the steps that write its answer and the chosen listing into the state.
 */
#include "features/selling/presentation/states/interested_buyers_bloc.h"

#include "features/selling/domain/usecases/get_interested_buyers_use_case.h"

namespace kiru {

InterestedBuyersBloc::InterestedBuyersBloc(std::shared_ptr<GetInterestedBuyersUseCase> getBuyers)
    : ListHolder({InterestedBuyersStatus::Loading, InterestedBuyersStatus::Success, InterestedBuyersStatus::Failure}),
      m_getBuyers(std::move(getBuyers))
{
}

void InterestedBuyersBloc::handle(InterestedBuyersEvent event)
{
    // The variant has one alternative, so std::get can't throw here; a second event type would
    // need a visit.
    const InterestedBuyersLoadRequested request = std::get<InterestedBuyersLoadRequested>(event);
    const std::optional<int> bookId = request.bookId;
    load(
        request.quiet, [getBuyers = m_getBuyers, bookId] { return getBuyers->call(bookId); },
        [](InterestedBuyersState &shown, const QList<InterestedBuyerEntity> &buyers) { shown.items = buyers; },
        // The loading state names the listing the list is now limited to.
        [bookId](InterestedBuyersState &loading) {
            if (bookId)
                loading.bookId = bookId;
        });
}

} // namespace kiru
