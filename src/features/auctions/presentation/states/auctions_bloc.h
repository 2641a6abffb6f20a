#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/auctions/presentation/states/auctions_state.h"

namespace kiru {

class GetAuctionsUseCase;
class PlaceBidUseCase;

// The auctions and the user's bids. An accepted bid reports "Bid <number>"
// (or the reply's message) and reads the list again quietly; a refused one
// reports its message and changes nothing. Loads settle as reloads of one
// list, so a failed reload never hides the auctions shown.
class AuctionsBloc : public ListHolder<AuctionsEvent, AuctionsState> {
public:
    AuctionsBloc(std::shared_ptr<GetAuctionsUseCase> getAuctions, std::shared_ptr<PlaceBidUseCase> placeBid);

protected:
    void handle(AuctionsEvent event) override;

private:
    void reload(bool quiet);

    std::shared_ptr<GetAuctionsUseCase> m_getAuctions;
    std::shared_ptr<PlaceBidUseCase> m_placeBid;
};

} // namespace kiru
