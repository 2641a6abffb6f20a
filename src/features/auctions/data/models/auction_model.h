#pragma once

#include <QJsonObject>

#include "features/auctions/domain/entities/auction_entity.h"

namespace kiru {

// A tender of the auctions endpoint. The highest bid reads `highest_bid`,
// else `current_highest_bid`, else the starting price, else 0.
AuctionEntity parseAuction(const QJsonObject &object);

} // namespace kiru
