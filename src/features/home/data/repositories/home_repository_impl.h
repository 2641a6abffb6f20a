#pragma once

#include <memory>

#include "features/home/domain/repositories/home_repository.h"

namespace kiru {

class HomeLocalDataSource;
class HomeRemoteDataSource;

// Fetches the feed and keeps every good reply; a load that is not a forced
// refresh falls back to the kept reply when the fetch fails. Keeping the
// reply is best effort: a store that refuses it is logged and the fresh
// feed is still shown.
class HomeRepositoryImpl : public HomeRepository {
public:
    HomeRepositoryImpl(std::shared_ptr<HomeRemoteDataSource> remote, std::shared_ptr<HomeLocalDataSource> local);

    QCoro::Task<Result<HomeFeedResult>> getHomeFeed(bool forceRefresh) override;

private:
    std::shared_ptr<HomeRemoteDataSource> m_remote;
    std::shared_ptr<HomeLocalDataSource> m_local;
};

} // namespace kiru
