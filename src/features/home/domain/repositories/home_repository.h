#pragma once

#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/home/domain/entities/home_feed_result.h"

namespace kiru {

// The home feed: fresh from the web service, or the last good reply when the
// service cannot be reached and the caller did not force a refresh. Never
// throws.
class HomeRepository {
public:
    virtual ~HomeRepository() = default;
    virtual QCoro::Task<Result<HomeFeedResult>> getHomeFeed(bool forceRefresh) = 0;
};

} // namespace kiru
