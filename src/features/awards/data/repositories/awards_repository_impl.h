/*
 * Declares the awards repository that is backed by the remote data source.
 */
#pragma once

#include <memory>

#include "features/awards/domain/repositories/awards_repository.h"

namespace kiru {

class AwardsRemoteDataSource;

class AwardsRepositoryImpl : public AwardsRepository {
public:
    explicit AwardsRepositoryImpl(std::shared_ptr<AwardsRemoteDataSource> remote);

    QCoro::Task<Result<QList<AwardListItemEntity>>> getAwardsList() override;
    QCoro::Task<Result<AwardDetailEntity>> getAwardDetail(int id) override;
    QCoro::Task<Result<QString>> voteAward(VoteAwardParams params) override;

private:
    // Must not be null, since each operation dereferences it unchecked; shared because the locator
    // hands out the same data source.
    std::shared_ptr<AwardsRemoteDataSource> m_remote;
};

} // namespace kiru
