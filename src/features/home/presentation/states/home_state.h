#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "features/home/domain/entities/home_feed_entity.h"

namespace kiru {

enum class HomeStatus { initial, loading, success, failure };

// The home feed as the page shows it. Once a feed is held it is only ever
// replaced by a newer one: a failed reload keeps it beside the failure.
struct HomeState {
    HomeStatus status = HomeStatus::initial;
    std::optional<HomeFeedEntity> feed;
    std::optional<QString> message; // the failure's text while failed
    bool fromCache = false;

    // The message is always replaced (none unless given); feed and fromCache
    // keep their values unless given.
    HomeState copyWith(HomeStatus newStatus, std::optional<QString> newMessage = std::nullopt,
                       std::optional<HomeFeedEntity> newFeed = std::nullopt,
                       std::optional<bool> newFromCache = std::nullopt) const
    {
        HomeState next = *this;
        next.status = newStatus;
        next.message = std::move(newMessage);
        if (newFeed)
            next.feed = std::move(newFeed);
        if (newFromCache)
            next.fromCache = *newFromCache;
        return next;
    }

    bool operator==(const HomeState &) const = default;
};

// A load; `forceRefresh` skips the kept copy (a refresh).
struct HomeLoadRequested {
    bool forceRefresh = false;
    bool operator==(const HomeLoadRequested &) const = default;
};

// A refresh: a forced load.
struct HomeRefreshRequested {
    bool operator==(const HomeRefreshRequested &) const = default;
};

using HomeEvent = std::variant<HomeLoadRequested, HomeRefreshRequested>;

} // namespace kiru
