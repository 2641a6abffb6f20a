/*
 * Passes each data source task through resultOf, so callers await a Result. Neither method is a
 * coroutine itself: the data source is called at once and its task handed on.
 */
#include "features/auctions/data/repositories/auctions_repository_impl.h"

#include "core/network/result_of.h"
#include "features/auctions/data/datasources/auctions_remote_data_source.h"

namespace kiru {

AuctionsRepositoryImpl::AuctionsRepositoryImpl(std::shared_ptr<AuctionsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<AuctionEntity>>> AuctionsRepositoryImpl::getAuctions()
{
    return resultOf(m_remote->getAuctions());
}

QCoro::Task<Result<PlaceBidResult>> AuctionsRepositoryImpl::placeBid(PlaceBidParams params)
{
    return resultOf(m_remote->placeBid(params));
}

} // namespace kiru
