#include "app/routes/home_routes.h"

#include "features/home/presentation/pages/home_page.h"

namespace kiru {

RouteList homeBranchRoutes()
{
    // "/home" first (the branch opens on it), then "/rentals" (children
    // "create", "mine", ":id" with "edit") and "/exchange" (children
    // "create", "mine", ":id"), each added with its pages.
    return {
        {QStringLiteral("/home"), [](const RouteState &) { return new HomePage; }, {}, {}},
    };
}

} // namespace kiru
