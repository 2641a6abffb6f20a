/*
 * Declares the repository that serves the seller tools from a remote data source, giving callers a
 * Result where the source would throw.
 */
#pragma once

#include <memory>

#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// A forward declaration is enough for a shared_ptr member and keeps the data source's header out
// of files that include this one.
class SellingRemoteDataSource;

class SellingRepositoryImpl : public SellingRepository {
public:
    explicit SellingRepositoryImpl(std::shared_ptr<SellingRemoteDataSource> remote);

    QCoro::Task<Result<QList<SellerListingEntity>>> getMyListings() override;
    QCoro::Task<Result<Unit>> markSold(int bookId) override;
    QCoro::Task<Result<QList<BuyerInterestEntity>>> getMyInterests() override;
    QCoro::Task<Result<Unit>> removeInterest(int bookId) override;
    QCoro::Task<Result<QList<InterestedBuyerEntity>>> getInterestedBuyers(std::optional<int> bookId) override;
    QCoro::Task<Result<SellerDashboardCounts>> getDashboardCounts() override;
    QCoro::Task<Result<int>> createOrUpdateListing(SellBookParams params) override;

private:
    std::shared_ptr<SellingRemoteDataSource> m_remote;
};

} // namespace kiru
