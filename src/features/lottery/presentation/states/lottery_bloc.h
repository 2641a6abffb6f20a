#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/lottery/presentation/states/lottery_state.h"

namespace kiru {

class BuyLotteryTicketUseCase;
class GetLotteryFeedUseCase;

// The lottery feed and the user's bookings. A booked ticket reports
// "Ticket <number>" (or the reply's message) and reads the feed again
// quietly; a refused one reports its message and changes nothing. A failed
// load keeps the draws and tickets it had; loads settle through
// LatestRequest, so a failed reload never hides the draws shown.
class LotteryBloc : public Bloc<LotteryEvent, LotteryState> {
public:
    LotteryBloc(std::shared_ptr<GetLotteryFeedUseCase> getFeed, std::shared_ptr<BuyLotteryTicketUseCase> buyTicket);

protected:
    void handle(LotteryEvent event) override;

private:
    QCoro::Task<> onLoad(bool quiet);
    QCoro::Task<> onBuy(int drawId);

    std::shared_ptr<GetLotteryFeedUseCase> m_getFeed;
    std::shared_ptr<BuyLotteryTicketUseCase> m_buyTicket;
    LatestRequest m_loads;
};

} // namespace kiru
