#pragma once

namespace kiru {

// The signed-in user's unread notifications and chat messages.
struct UnreadCountsEntity {
    int notificationCount = 0;
    int messageCount = 0;

    bool operator==(const UnreadCountsEntity &) const = default;
};

} // namespace kiru
