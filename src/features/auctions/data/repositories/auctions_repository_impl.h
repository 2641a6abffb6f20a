/*
 * Declares the repository that answers the auctions interface over a shared remote data source,
 * which is forward-declared here so that including this header does not pull in the network side.
 */
#pragma once

#include <memory>

#include "features/auctions/domain/repositories/auctions_repository.h"

namespace kiru {

class AuctionsRemoteDataSource;

class AuctionsRepositoryImpl : public AuctionsRepository {
public:
    explicit AuctionsRepositoryImpl(std::shared_ptr<AuctionsRemoteDataSource> remote);

    QCoro::Task<Result<QList<AuctionEntity>>> getAuctions() override;
    QCoro::Task<Result<PlaceBidResult>> placeBid(PlaceBidParams params) override;

private:
    std::shared_ptr<AuctionsRemoteDataSource> m_remote;
};

} // namespace kiru
