#pragma once

#include <QList>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/auctions/domain/entities/auction_entity.h"

namespace kiru {

// The auctions as their state holder sees them: every operation gives a
// Failure or its value, and never throws.
class AuctionsRepository {
public:
    virtual ~AuctionsRepository() = default;

    virtual QCoro::Task<Result<QList<AuctionEntity>>> getAuctions() = 0;
    virtual QCoro::Task<Result<PlaceBidResult>> placeBid(PlaceBidParams params) = 0;
};

} // namespace kiru
