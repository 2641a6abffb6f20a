#pragma once

#include <array>

#include "app/app_redirect.h"
#include "core/navigation/app_router.h"

namespace kiru {

// Every route of the app, from the route tables of the feature areas.
struct AppRouteTables {
    RouteList root;                    // sign-in and bridge pages
    std::array<RouteList, 5> branches; // home, books, community, digitals, profile
};
AppRouteTables appRouteTables();

// The router's set-up around the tables: the five branches with their
// initial locations and observers, the app's redirect over the sign-in state,
// at most 5 redirects in a row, "/home" first. The shell and error pages are
// the root view's to add.
RouterConfig routerConfig(AppRouteTables tables, SessionReader readSession);

} // namespace kiru
