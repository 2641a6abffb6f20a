#pragma once

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/auctions/domain/entities/auction_entity.h"

namespace kiru {

class ApiClient;

// The auctions (tenders) of the web service. Every operation throws on
// failure: AppException with the reply text, RequestError from the client.
class AuctionsRemoteDataSource {
public:
    virtual ~AuctionsRemoteDataSource() = default;

    virtual QCoro::Task<QList<AuctionEntity>> getAuctions() = 0;
    virtual QCoro::Task<PlaceBidResult> placeBid(PlaceBidParams params) = 0;
};

class AuctionsRemoteDataSourceImpl : public AuctionsRemoteDataSource {
public:
    explicit AuctionsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<AuctionEntity>> getAuctions() override;
    QCoro::Task<PlaceBidResult> placeBid(PlaceBidParams params) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
