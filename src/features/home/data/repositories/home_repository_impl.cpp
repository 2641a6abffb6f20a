/*
 * Loads the home feed by trying the web service first and the kept copy second. A successful fetch
 * is stored as raw JSON and then mapped, so the kept copy goes through the same mapper when it is
 * read back. The fetch error travels past its catch block, either into the log line of the
 * fallback or into the failure returned to the caller.
 */
#include "features/home/data/repositories/home_repository_impl.h"

#include <exception>

#include "core/network/error_handler.h"
#include "core/utils/logging.h"
#include "features/home/data/datasources/home_local_data_source.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/data/mappers/home_feed_mapper.h"

namespace kiru {

HomeRepositoryImpl::HomeRepositoryImpl(std::shared_ptr<HomeRemoteDataSource> remote,
                                       std::shared_ptr<HomeLocalDataSource> local)
    : m_remote(std::move(remote)), m_local(std::move(local))
{
}

QCoro::Task<Result<HomeFeedResult>> HomeRepositoryImpl::getHomeFeed(bool forceRefresh)
{
    // The sources outlive this call even if the repository goes meanwhile.
    const std::shared_ptr<HomeRemoteDataSource> remote = m_remote;
    const std::shared_ptr<HomeLocalDataSource> local = m_local;

    QJsonObject reply;
    // Stays null when the fetch succeeds, and that is what the branch below tests.
    std::exception_ptr error;
    try {
        reply = co_await remote->fetchHomeFeed();
    } catch (...) {
        error = std::current_exception();
    }

    if (!error) {
        // The reply is kept whole, before it is mapped.
        try {
            // A refusal (false) and an exception both end in a log line, so neither can turn a
            // good fetch into a failure.
            if (!co_await local->cacheHomeFeed(reply))
                qCWarning(lcNet) << "could not keep the home feed: the store refused it";
        } catch (...) {
            logSwallowed(lcNet, "could not keep the home feed");
        }
        co_return Result<HomeFeedResult>::right(HomeFeedResult{HomeFeedMapper::fromJson(reply), false});
    }

    if (!forceRefresh) {
        if (const std::optional<QJsonObject> cached = local->getCachedHomeFeed()) {
            qCInfo(lcNet).noquote() << "home feed shown from the kept copy:" << describeException(error);
            co_return Result<HomeFeedResult>::right(HomeFeedResult{HomeFeedMapper::fromJson(*cached), true});
        }
    }
    // Reached on a forced refresh or when nothing is kept; the caller gets the fetch error, not a
    // cache error.
    co_return Result<HomeFeedResult>::left(ErrorHandler::fromException(error));
}

} // namespace kiru
