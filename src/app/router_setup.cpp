/*
 * Assembles the router's configuration from the feature areas' route tables. appRouteTables
 * gathers them; routerConfig moves each branch's table into a ShellBranch and wraps the session
 * reader in the redirect, which hands it to appRedirect at each call instead of reading the
 * session here.
 */
#include "app/router_setup.h"

#include "app/routes/auth_routes.h"
#include "app/routes/books_routes.h"
#include "app/routes/community_routes.h"
#include "app/routes/digitals_routes.h"
#include "app/routes/home_routes.h"
#include "app/routes/profile_routes.h"
#include "core/navigation/route_aware_observer.h"

namespace kiru {

AppRouteTables appRouteTables()
{
    return {authAndBridgeRoutes(),
            {homeBranchRoutes(), booksBranchRoutes(), communityBranchRoutes(), digitalsBranchRoutes(),
             profileBranchRoutes()}};
}

RouterConfig routerConfig(AppRouteTables tables, SessionReader readSession)
{
    // Matched to tables.branches by index, so its order must follow that of appRouteTables.
    static const std::array<const char *, 5> initialLocations = {"/home", "/books", "/community", "/digitals",
                                                                 "/profile"};
    RouterConfig config;
    config.rootRoutes = std::move(tables.root);
    for (std::size_t i = 0; i < tables.branches.size(); ++i) {
        ShellBranch branch;
        branch.routes = std::move(tables.branches[i]);
        branch.initialLocation = QString::fromLatin1(initialLocations[i]);
        config.branches.push_back(std::move(branch));
    }
    // Index 2 is the community branch; reordering the tables would move this observer to another
    // one.
    config.branches[2].observers.push_back(publicResourceRouteObserver());
    config.redirect = [readSession = std::move(readSession)](const RouteState &state) {
        return appRedirect(state, readSession);
    };
    config.redirectLimit = 5;
    config.initialLocation = QStringLiteral("/home");
    return config;
}

} // namespace kiru
