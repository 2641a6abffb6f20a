#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/lottery/domain/repositories/lottery_repository.h"

namespace kiru {

// The draws with the signed-in user's tickets.
class GetLotteryFeedUseCase : public UseCase<LotteryRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<LotteryFeedResult>> call() { return m_repository->getLotteryFeed(); }
};

} // namespace kiru
