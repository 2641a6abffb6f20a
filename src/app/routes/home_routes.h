#pragma once

#include "core/navigation/app_route.h"

namespace kiru {

// Shell branch 0: home, rentals and book swaps.
RouteList homeBranchRoutes();

} // namespace kiru
