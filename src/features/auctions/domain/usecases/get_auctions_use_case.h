#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/auctions/domain/repositories/auctions_repository.h"

namespace kiru {

// Every auction with the user's own highest bid.
class GetAuctionsUseCase : public UseCase<AuctionsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<AuctionEntity>>> call() { return m_repository->getAuctions(); }
};

} // namespace kiru
