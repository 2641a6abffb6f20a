/*
 * Declares the lottery repository that answers from a shared remote data source.
 */
#pragma once

#include <memory>

#include "features/lottery/domain/repositories/lottery_repository.h"

namespace kiru {

// A forward declaration is enough for the shared_ptr member and keeps the data source's header out
// of this one.
class LotteryRemoteDataSource;

class LotteryRepositoryImpl : public LotteryRepository {
public:
    explicit LotteryRepositoryImpl(std::shared_ptr<LotteryRemoteDataSource> remote);

    QCoro::Task<Result<LotteryFeedResult>> getLotteryFeed() override;
    QCoro::Task<Result<BuyLotteryTicketResult>> buyLotteryTicket(int drawId) override;

private:
    std::shared_ptr<LotteryRemoteDataSource> m_remote;
};

} // namespace kiru
