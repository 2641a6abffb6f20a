#pragma once

#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/lottery/domain/entities/lottery_entity.h"

namespace kiru {

// The lottery as its state holder sees it: every operation gives a Failure
// or its value, and never throws.
class LotteryRepository {
public:
    virtual ~LotteryRepository() = default;

    virtual QCoro::Task<Result<LotteryFeedResult>> getLotteryFeed() = 0;
    virtual QCoro::Task<Result<BuyLotteryTicketResult>> buyLotteryTicket(int drawId) = 0;
};

} // namespace kiru
