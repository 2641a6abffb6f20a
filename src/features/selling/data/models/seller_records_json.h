#pragma once

#include <QJsonObject>

#include "features/selling/domain/entities/buyer_interest_entity.h"
#include "features/selling/domain/entities/interested_buyer_entity.h"
#include "features/selling/domain/entities/seller_dashboard_counts.h"
#include "features/selling/domain/entities/seller_listing_entity.h"

namespace kiru {

// Readers of the seller tools' rows. Unlike listings, their titles are shown
// as sent (no entity decoding).
SellerListingEntity sellerListingFromJson(const QJsonObject &json);
BuyerInterestEntity buyerInterestFromJson(const QJsonObject &json);
InterestedBuyerEntity interestedBuyerFromJson(const QJsonObject &json);
// Zeros for a missing object or member.
SellerDashboardCounts dashboardCountsFromJson(const QJsonObject &counts);

} // namespace kiru
