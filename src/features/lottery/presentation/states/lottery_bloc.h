#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/lottery/presentation/states/lottery_state.h"

namespace kiru {

class BuyLotteryTicketUseCase;
class GetLotteryFeedUseCase;

// The lottery feed and the user's bookings. A booked ticket reports
// "Ticket <number>" (or the reply's message) and reads the feed again
// quietly; a refused one reports its message and changes nothing. A failed
// load keeps the draws and tickets it had; loads settle as reloads of one
// feed, so a failed reload never hides the draws shown.
class LotteryBloc : public ListHolder<LotteryEvent, LotteryState> {
public:
    LotteryBloc(std::shared_ptr<GetLotteryFeedUseCase> getFeed, std::shared_ptr<BuyLotteryTicketUseCase> buyTicket);

protected:
    void handle(LotteryEvent event) override;

private:
    void reload(bool quiet);

    std::shared_ptr<GetLotteryFeedUseCase> m_getFeed;
    std::shared_ptr<BuyLotteryTicketUseCase> m_buyTicket;
};

} // namespace kiru
