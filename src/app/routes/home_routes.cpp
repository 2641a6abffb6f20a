/*
 * Builds the route table of the first shell branch: the home page, the rentals and the exchanges.
 * Pages that need nothing from the location come from pageOf, and the others have a builder that
 * reads an id or a tab. No entry sets a page key. The rental form serves both a new and an
 * existing rental, depending on whether it is given an id.
 */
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

// "create" and "mine" are listed ahead of ":id" in both groups, since they match the same single
// segment. A new fixed child belongs above ":id" too.
RouteList homeBranchRoutes()
{
    // "/home" first (the branch opens on it), then "/rentals" (children
    // "create", "mine", ":id" with "edit") and "/exchange" (children
    // "create", "mine", ":id").
    return {
        {QStringLiteral("/home"), pageOf<HomePage>(), {}, {}},
        {QStringLiteral("/rentals"),
         pageOf<RentalsListPage>(),
         {
             {QStringLiteral("create"),
              [](const RouteState &, QWidget *parent) { return new RentalFormPage(std::nullopt, parent); },
              {},
              {}},
             {QStringLiteral("mine"),
              [](const RouteState &state, QWidget *parent) {
                  // The raw optional text goes to the page class, which maps it to a tab, so the
                  // tab names and the default are kept there and not in the route.
                  return new MyRentalsPage(MyRentalsPage::initialTabFor(state.query(QStringLiteral("tab"))), parent);
              },
              {},
              {}},
             {QStringLiteral(":id"),
              [](const RouteState &state, QWidget *parent) {
                  // "/rentals/12" opens rental 12.
                  return new RentalDetailPage(pathId(state, QStringLiteral("id")), parent);
              },
              {{QStringLiteral("edit"),
                [](const RouteState &state, QWidget *parent) {
                    // "edit" is nested under ":id", so it reads its parent's parameter:
                    // "/rentals/12/edit" edits rental 12. The "create" route passes std::nullopt
                    // instead, which makes the same form start a new rental.
                    return new RentalFormPage(editId(state, QStringLiteral("id")), parent);
                },
                {},
                {}}},
              {}},
         },
         {}},
        {QStringLiteral("/exchange"),
         pageOf<ExchangesListPage>(),
         {
             {QStringLiteral("create"), pageOf<ExchangeFormPage>(), {}, {}},
             {QStringLiteral("mine"), pageOf<MyExchangesPage>(), {}, {}},
             {QStringLiteral(":id"),
              [](const RouteState &state, QWidget *parent) {
                  // Exchanges have no edit route; the detail page is the deepest level here.
                  return new ExchangeDetailPage(pathId(state, QStringLiteral("id")), parent);
              },
              {},
              {}},
         },
         {}},
    };
}

} // namespace kiru
