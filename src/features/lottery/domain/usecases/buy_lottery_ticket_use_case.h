#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/lottery/domain/repositories/lottery_repository.h"

namespace kiru {

// Books the user's one free ticket in a draw.
class BuyLotteryTicketUseCase : public UseCase<LotteryRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<BuyLotteryTicketResult>> call(int drawId) { return m_repository->buyLotteryTicket(drawId); }
};

} // namespace kiru
