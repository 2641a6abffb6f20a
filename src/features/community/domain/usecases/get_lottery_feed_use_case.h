#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/community/domain/repositories/community_repository.h"

namespace kiru {

// The draws with the signed-in user's tickets.
class GetLotteryFeedUseCase : public UseCase<CommunityRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<LotteryFeedResult>> call() { return m_repository->getLotteryFeed(); }
};

} // namespace kiru
