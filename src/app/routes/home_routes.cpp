#include "app/routes/home_routes.h"

#include "core/navigation/route_args.h"
#include "features/exchange/presentation/pages/exchange_detail_page.h"
#include "features/exchange/presentation/pages/exchange_form_page.h"
#include "features/exchange/presentation/pages/exchanges_list_page.h"
#include "features/exchange/presentation/pages/my_exchanges_page.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/rentals/presentation/pages/my_rentals_page.h"
#include "features/rentals/presentation/pages/rental_detail_page.h"
#include "features/rentals/presentation/pages/rental_form_page.h"
#include "features/rentals/presentation/pages/rentals_list_page.h"

namespace kiru {

RouteList homeBranchRoutes()
{
    // "/home" first (the branch opens on it), then "/rentals" (children
    // "create", "mine", ":id" with "edit") and "/exchange" (children
    // "create", "mine", ":id").
    return {
        {QStringLiteral("/home"), [](const RouteState &) { return new HomePage; }, {}, {}},
        {QStringLiteral("/rentals"),
         [](const RouteState &) { return new RentalsListPage; },
         {
             {QStringLiteral("create"), [](const RouteState &) { return new RentalFormPage(std::nullopt); }, {}, {}},
             {QStringLiteral("mine"),
              [](const RouteState &state) {
                  return new MyRentalsPage(MyRentalsPage::initialTabFor(state.query(QStringLiteral("tab"))));
              },
              {},
              {}},
             {QStringLiteral(":id"),
              [](const RouteState &state) { return new RentalDetailPage(pathId(state, QStringLiteral("id"))); },
              {{QStringLiteral("edit"),
                [](const RouteState &state) { return new RentalFormPage(editId(state, QStringLiteral("id"))); },
                {},
                {}}},
              {}},
         },
         {}},
        {QStringLiteral("/exchange"),
         [](const RouteState &) { return new ExchangesListPage; },
         {
             {QStringLiteral("create"), [](const RouteState &) { return new ExchangeFormPage; }, {}, {}},
             {QStringLiteral("mine"), [](const RouteState &) { return new MyExchangesPage; }, {}, {}},
             {QStringLiteral(":id"),
              [](const RouteState &state) { return new ExchangeDetailPage(pathId(state, QStringLiteral("id"))); },
              {},
              {}},
         },
         {}},
    };
}

} // namespace kiru
