/*
 * Passes both lottery operations to the remote data source and wraps each task with resultOf, so
 * that an exception thrown there reaches the caller as a Failure.
 */
#include "features/lottery/data/repositories/lottery_repository_impl.h"

#include "core/network/result_of.h"
#include "features/lottery/data/datasources/lottery_remote_data_source.h"

namespace kiru {

LotteryRepositoryImpl::LotteryRepositoryImpl(std::shared_ptr<LotteryRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<LotteryFeedResult>> LotteryRepositoryImpl::getLotteryFeed()
{
    return resultOf(m_remote->getLotteryFeed());
}

QCoro::Task<Result<BuyLotteryTicketResult>> LotteryRepositoryImpl::buyLotteryTicket(int drawId)
{
    return resultOf(m_remote->buyLotteryTicket(drawId));
}

} // namespace kiru
