#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/navigation/route_state.h"

class QWidget;

namespace kiru {

class RouteObserver;

// Builds a route's page. The page is handed over without a parent; the router
// owns it from then on.
using PageBuilder = std::function<QWidget *(const RouteState &)>;
// An identity for a page beyond its route and matched location. When a new
// location is handed to an open page in its place (not pushed on top), the
// page is kept only when this key is the same.
using PageKeyBuilder = std::function<QString(const RouteState &)>;

// One entry of a route table: an absolute path at the top of a table
// ("/rentals"), relative below it ("create", ":id", ":id/edit"); a segment
// starting with ":" is a path parameter.
struct AppRoute {
    QString path;
    PageBuilder builder;
    std::vector<AppRoute> routes;
    PageKeyBuilder pageKey;
};

using RouteList = std::vector<AppRoute>;

// One branch of the shell: its routes, the location it opens on the first
// time it is shown, and the observers of its page stack.
struct ShellBranch {
    RouteList routes;
    QString initialLocation;
    std::vector<std::shared_ptr<RouteObserver>> observers;
};

} // namespace kiru
