/*
 * Forwards each call to the remote data source and passes the resulting task through resultOf,
 * which turns a value or a thrown error into a Result. The methods are not coroutines themselves:
 * they return the wrapped task directly.
 */
#include "features/selling/data/repositories/selling_repository_impl.h"

#include "core/network/result_of.h"
#include "features/selling/data/datasources/selling_remote_data_source.h"

namespace kiru {

SellingRepositoryImpl::SellingRepositoryImpl(std::shared_ptr<SellingRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<SellerListingEntity>>> SellingRepositoryImpl::getMyListings()
{
    return resultOf(m_remote->getMyListings());
}

QCoro::Task<Result<Unit>> SellingRepositoryImpl::markSold(int bookId)
{
    // The data source's task carries no value, so success is reported as a Unit.
    return resultOf(m_remote->markSold(bookId));
}

QCoro::Task<Result<QList<BuyerInterestEntity>>> SellingRepositoryImpl::getMyInterests()
{
    return resultOf(m_remote->getMyInterests());
}

QCoro::Task<Result<Unit>> SellingRepositoryImpl::removeInterest(int bookId)
{
    return resultOf(m_remote->removeInterest(bookId));
}

QCoro::Task<Result<QList<InterestedBuyerEntity>>> SellingRepositoryImpl::getInterestedBuyers(std::optional<int> bookId)
{
    return resultOf(m_remote->getInterestedBuyers(bookId));
}

QCoro::Task<Result<SellerDashboardCounts>> SellingRepositoryImpl::getDashboardCounts()
{
    return resultOf(m_remote->getDashboardCounts());
}

QCoro::Task<Result<int>> SellingRepositoryImpl::createOrUpdateListing(SellBookParams params)
{
    // The parameters are moved along, which avoids copying the texts and the image list again.
    return resultOf(m_remote->createOrUpdateListing(std::move(params)));
}

} // namespace kiru
