#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/home/domain/repositories/home_repository.h"

namespace kiru {

// The home feed; a forced refresh never falls back to the kept copy.
class GetHomeFeedUseCase : public UseCase<HomeRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<HomeFeedResult>> call(bool forceRefresh) { return m_repository->getHomeFeed(forceRefresh); }
};

} // namespace kiru
