/*
 * Loads the seller's listings and marks single ones sold. The first load, a refresh and the reload
 * after a sale share one path, so they fill the list the same way and differ only in whether they
 * run quietly.
 */
#include "features/selling/presentation/states/my_listings_bloc.h"

#include "features/selling/domain/usecases/get_my_listings_use_case.h"
#include "features/selling/domain/usecases/mark_sold_use_case.h"

namespace kiru {

MyListingsBloc::MyListingsBloc(std::shared_ptr<GetMyListingsUseCase> getListings,
                               std::shared_ptr<MarkSoldUseCase> markSold)
    : ListHolder({MyListingsStatus::Loading, MyListingsStatus::Success, MyListingsStatus::Failure}),
      m_getListings(std::move(getListings)), m_markSold(std::move(markSold))
{
}

void MyListingsBloc::handle(MyListingsEvent event)
{
    // Hands the use case over as a copy of the shared pointer, so the call itself doesn't reach
    // back into the bloc.
    const auto reload = [this](bool quiet) {
        load(
            quiet, [getListings = m_getListings] { return getListings->call(); },
            [](MyListingsState &shown, const QList<SellerListingEntity> &items) { shown.items = items; });
    };
    std::visit(
        Overloaded{
            [&](MyListingsLoadRequested &) { reload(false); },
            [&](MyListingsRefreshRequested &request) { reload(request.quiet); },
            [this](MyListingsMarkSoldRequested &e) {
                // Copied out because `e` refers to handle's own parameter. The refresh that
                // follows has `quiet` at its default, false.
                const int bookId = e.bookId;
                // The list is read again, so it shows the status the web service now holds.
                act([markSold = m_markSold, bookId] { return markSold->call(bookId); },
                    [](MyListingsState &done, const Unit &) { done.actionMessage = QStringLiteral("Marked as sold"); },
                    MyListingsRefreshRequested{});
            },
        },
        event);
}

} // namespace kiru
