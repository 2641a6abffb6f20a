#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/selling/domain/entities/buyer_interest_entity.h"
#include "features/selling/domain/entities/interested_buyer_entity.h"
#include "features/selling/domain/entities/sell_book_params.h"
#include "features/selling/domain/entities/seller_dashboard_counts.h"
#include "features/selling/domain/entities/seller_listing_entity.h"

namespace kiru {

class ApiClient;

// The seller tools' endpoint: the seller's listings, the interests on both
// sides, the dashboard counts and saving a listing. Every operation returns
// its value or throws: RequestError from the client, AppException with the
// reply's message, or FormatError for a reply of the wrong shape.
class SellingRemoteDataSource {
public:
    virtual ~SellingRemoteDataSource() = default;

    virtual QCoro::Task<QList<SellerListingEntity>> getMyListings() = 0;
    virtual QCoro::Task<> markSold(int bookId) = 0;
    virtual QCoro::Task<QList<BuyerInterestEntity>> getMyInterests() = 0;
    virtual QCoro::Task<> removeInterest(int bookId) = 0;
    virtual QCoro::Task<QList<InterestedBuyerEntity>> getInterestedBuyers(std::optional<int> bookId) = 0;
    virtual QCoro::Task<SellerDashboardCounts> getDashboardCounts() = 0;
    // The id of the saved listing.
    virtual QCoro::Task<int> createOrUpdateListing(SellBookParams params) = 0;
};

class SellingRemoteDataSourceImpl : public SellingRemoteDataSource {
public:
    explicit SellingRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<SellerListingEntity>> getMyListings() override;
    QCoro::Task<> markSold(int bookId) override;
    QCoro::Task<QList<BuyerInterestEntity>> getMyInterests() override;
    QCoro::Task<> removeInterest(int bookId) override;
    QCoro::Task<QList<InterestedBuyerEntity>> getInterestedBuyers(std::optional<int> bookId) override;
    QCoro::Task<SellerDashboardCounts> getDashboardCounts() override;
    QCoro::Task<int> createOrUpdateListing(SellBookParams params) override;

private:
    // A GET of the seller tools with `action` (and `book_id` when above 0).
    QCoro::Task<QJsonObject> sellerAction(QLatin1String action, QLatin1String defaultError,
                                          std::optional<int> bookId = std::nullopt);
    // A POST of the seller tools whose body is the single member `book_id`.
    QCoro::Task<> sellerPost(QLatin1String action, int bookId, QLatin1String defaultError);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
