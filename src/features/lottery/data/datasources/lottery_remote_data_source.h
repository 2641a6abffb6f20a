#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "features/lottery/domain/entities/lottery_entity.h"

namespace kiru {

class ApiClient;

// The lottery of the web service: the draws, then the user's tickets, whose
// failure is told inside the feed and never fails it. Every operation
// throws on failure: AppException with the reply text, RequestError from
// the client.
class LotteryRemoteDataSource {
public:
    virtual ~LotteryRemoteDataSource() = default;

    virtual QCoro::Task<LotteryFeedResult> getLotteryFeed() = 0;
    virtual QCoro::Task<BuyLotteryTicketResult> buyLotteryTicket(int drawId) = 0;
};

class LotteryRemoteDataSourceImpl : public LotteryRemoteDataSource {
public:
    explicit LotteryRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<LotteryFeedResult> getLotteryFeed() override;
    QCoro::Task<BuyLotteryTicketResult> buyLotteryTicket(int drawId) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
