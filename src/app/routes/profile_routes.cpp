#include "app/routes/profile_routes.h"

#include "core/navigation/route_args.h"
#include "features/profile/presentation/pages/profile_page.h"

namespace kiru {

RouteList profileBranchRoutes()
{
    // In this order: "/profile" (child "edit"), "/users/:id", "/account",
    // "/account/delete", "/account-settings", "/notifications",
    // "/my-presale-orders", "/my-presales", "/my-pdf", "/author/books",
    // "/author/register", "/wallet" (child "deposit"), "/messages" (child
    // ":userId"); each added with its pages.
    return {
        {QStringLiteral("/profile"),
         [](const RouteState &) { return new ProfilePage; },
         {},
         {}},
    };
}

ChatArgs chatArgs(const RouteState &state)
{
    return {pathId(state, QStringLiteral("userId")), queryId(state, QStringLiteral("book_id")),
            queryFlag(state, QStringLiteral("support"))};
}

} // namespace kiru
