#pragma once

#include <optional>

#include "core/navigation/app_route.h"

namespace kiru {

// Shell branch 4: the profile hub, account pages, notifications, the user's
// own presales, PDFs and author books, the wallet and messages.
RouteList profileBranchRoutes();

struct ChatArgs {
    int userId = 0;
    std::optional<int> bookId;
    bool support = false;
    bool operator==(const ChatArgs &) const = default;
};
ChatArgs chatArgs(const RouteState &state); // "/messages/:userId"

} // namespace kiru
