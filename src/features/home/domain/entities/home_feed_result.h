#pragma once

#include "features/home/domain/entities/home_feed_entity.h"

namespace kiru {

// A loaded home feed and whether it came from the copy kept on this machine
// rather than from a fresh reply.
struct HomeFeedResult {
    HomeFeedEntity feed;
    bool fromCache = false;

    bool operator==(const HomeFeedResult &) const = default;
};

} // namespace kiru
