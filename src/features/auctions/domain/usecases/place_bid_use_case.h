#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/auctions/domain/repositories/auctions_repository.h"

namespace kiru {

// Places a bid on an auction.
class PlaceBidUseCase : public UseCase<AuctionsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<PlaceBidResult>> call(PlaceBidParams params) { return m_repository->placeBid(params); }
};

} // namespace kiru
