#include "app/routes/home_routes.h"

#include "core/navigation/route_args.h"
#include "features/exchange/presentation/pages/exchange_detail_page.h"
#include "features/exchange/presentation/pages/exchange_form_page.h"
#include "features/exchange/presentation/pages/exchanges_list_page.h"
#include "features/exchange/presentation/pages/my_exchanges_page.h"
#include "features/home/presentation/pages/home_page.h"

namespace kiru {

RouteList homeBranchRoutes()
{
    // "/home" first (the branch opens on it), then "/rentals" (children
    // "create", "mine", ":id" with "edit", still to come with its pages)
    // and "/exchange" (children "create", "mine", ":id").
    return {
        {QStringLiteral("/home"), [](const RouteState &) { return new HomePage; }, {}, {}},
        {QStringLiteral("/exchange"),
         [](const RouteState &) { return new ExchangesListPage; },
         {
             {QStringLiteral("create"), [](const RouteState &) { return new ExchangeFormPage; }, {}, {}},
             {QStringLiteral("mine"), [](const RouteState &) { return new MyExchangesPage; }, {}, {}},
             // Any segment: one that is no number opens the page with id 0,
             // whose refusal the page shows.
             {QStringLiteral(":exchange"),
              [](const RouteState &state) { return new ExchangeDetailPage(pathId(state, QStringLiteral("exchange"))); },
              {},
              {}},
         },
         {}},
    };
}

} // namespace kiru
