#pragma once

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/selling/domain/entities/buyer_interest_entity.h"
#include "features/selling/domain/entities/interested_buyer_entity.h"
#include "features/selling/domain/entities/sell_book_params.h"
#include "features/selling/domain/entities/seller_dashboard_counts.h"
#include "features/selling/domain/entities/seller_listing_entity.h"

namespace kiru {

// The seller tools' data as the state holders see it: every operation gives
// a Failure or its value, and never throws.
class SellingRepository {
public:
    virtual ~SellingRepository() = default;

    virtual QCoro::Task<Result<QList<SellerListingEntity>>> getMyListings() = 0;
    virtual QCoro::Task<Result<Unit>> markSold(int bookId) = 0;
    virtual QCoro::Task<Result<QList<BuyerInterestEntity>>> getMyInterests() = 0;
    virtual QCoro::Task<Result<Unit>> removeInterest(int bookId) = 0;
    virtual QCoro::Task<Result<QList<InterestedBuyerEntity>>> getInterestedBuyers(std::optional<int> bookId) = 0;
    virtual QCoro::Task<Result<SellerDashboardCounts>> getDashboardCounts() = 0;
    virtual QCoro::Task<Result<int>> createOrUpdateListing(SellBookParams params) = 0;
};

} // namespace kiru
