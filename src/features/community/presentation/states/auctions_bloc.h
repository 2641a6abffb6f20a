#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/community/presentation/states/auctions_state.h"

namespace kiru {

class GetAuctionsUseCase;
class PlaceBidUseCase;

// The auctions and the user's bids. An accepted bid reports "Bid <number>"
// (or the reply's message) and reads the list again; a refused one reports
// its message and changes nothing. The newest load wins.
class AuctionsBloc : public Bloc<AuctionsEvent, AuctionsState> {
public:
    AuctionsBloc(std::shared_ptr<GetAuctionsUseCase> getAuctions, std::shared_ptr<PlaceBidUseCase> placeBid);

protected:
    void handle(AuctionsEvent event) override;

private:
    QCoro::Task<> onLoad();
    QCoro::Task<> onPlaceBid(PlaceBidParams params);

    std::shared_ptr<GetAuctionsUseCase> m_getAuctions;
    std::shared_ptr<PlaceBidUseCase> m_placeBid;
    int m_loadGeneration = 0;
};

} // namespace kiru
