/*
 * Implements the community lists repository on top of a remote data source, which it shares
 * ownership of; a forward declaration is enough for the pointer held here.
 */
#pragma once

#include <memory>

#include "features/community/domain/repositories/community_lists_repository.h"

namespace kiru {

class CommunityListsRemoteDataSource;

class CommunityListsRepositoryImpl : public CommunityListsRepository {
public:
    explicit CommunityListsRepositoryImpl(std::shared_ptr<CommunityListsRemoteDataSource> remote);

    QCoro::Task<Result<CommunityListFeedEntity>> getCommunityList(QString listType) override;

private:
    std::shared_ptr<CommunityListsRemoteDataSource> m_remote;
};

} // namespace kiru
