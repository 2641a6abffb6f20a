/*
 * Turns auction events into calls of the two use cases and writes the answers into the state.
 * Loading and refreshing share reload(), and a bid names a quiet refresh as its follow-up, so the
 * new highest bid is read from the service rather than guessed.
 */
#include "features/auctions/presentation/states/auctions_bloc.h"

#include "features/auctions/domain/usecases/get_auctions_use_case.h"
#include "features/auctions/domain/usecases/place_bid_use_case.h"

namespace kiru {

AuctionsBloc::AuctionsBloc(std::shared_ptr<GetAuctionsUseCase> getAuctions, std::shared_ptr<PlaceBidUseCase> placeBid)
    : ListHolder({AuctionsStatus::loading, AuctionsStatus::success, AuctionsStatus::failure}),
      m_getAuctions(std::move(getAuctions)), m_placeBid(std::move(placeBid))
{
}

void AuctionsBloc::handle(AuctionsEvent event)
{
    // The visitor has one handler per event type; a new type in the variant does not compile until
    // it is handled.
    std::visit(Overloaded{
                   [this](AuctionsLoadRequested &) { reload(false); },
                   [this](AuctionsRefreshRequested &refresh) { reload(refresh.quiet); },
                   [this](AuctionsPlaceBidRequested &e) {
                       // The auctions stay on show while they are read again.
                       act([placeBid = m_placeBid, params = e.params] { return placeBid->call(params); },
                           [](AuctionsState &done, const PlaceBidResult &placed) {
                               // A bid number "A17" gives "Bid A17"; without a number the reply's
                               // own message is used.
                               done.actionMessage =
                                   placed.bidNumber ? QStringLiteral("Bid ") + *placed.bidNumber : placed.message;
                           },
                           AuctionsRefreshRequested{.quiet = true});
                   },
               },
               event);
}

void AuctionsBloc::reload(bool quiet)
{
    // The closure copies the shared pointer, so the use case lives as long as the closure does.
    load(
        quiet, [getAuctions = m_getAuctions] { return getAuctions->call(); },
        [](AuctionsState &shown, const QList<AuctionEntity> &items) { shown.items = items; });
}

} // namespace kiru
