#include "app/routes/home_routes.h"

#include "core/navigation/route_args.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/rentals/presentation/pages/rental_detail_page.h"
#include "features/rentals/presentation/pages/rentals_list_page.h"

namespace kiru {

RouteList homeBranchRoutes()
{
    // "/home" first (the branch opens on it), then "/rentals" (children
    // "create", "mine", ":id" with "edit"; "create", "mine" and "edit" come
    // with the owners' pages) and "/exchange" (children "create", "mine",
    // ":id"), each added with its pages.
    return {
        {QStringLiteral("/home"), [](const RouteState &) { return new HomePage; }, {}, {}},
        {QStringLiteral("/rentals"),
         [](const RouteState &) { return new RentalsListPage; },
         {
             {QStringLiteral(":id"),
              [](const RouteState &state) { return new RentalDetailPage(pathId(state, QStringLiteral("id"))); },
              {},
              {}},
         },
         {}},
    };
}

} // namespace kiru
