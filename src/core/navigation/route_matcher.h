#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "core/navigation/app_route.h"

namespace kiru {

struct MatchedRoute {
    const AppRoute *route = nullptr;
    QString matchedLocation; // e.g. "/books/12"
    QString fullPath;        // e.g. "/books/:id"
};

// The routes a path matched, outermost first, in the root list (branch -1) or
// in one shell branch.
struct RouteMatch {
    int branch = -1;
    std::vector<MatchedRoute> chain;
    QHash<QString, QString> pathParameters;

    bool matched() const { return !chain.empty(); }
};

// Matches a path (without query) against the root routes first, then the
// branches in order. Within one list a route whose fixed first segment equals
// the path's segment is tried before a parameter (":id") of the same level, so
// "/books/mine" never reaches the detail page whatever the table's order; the
// first complete match wins. A parameter takes any non-empty segment: the page
// turns it into its id (0 when it is no number) and shows its own not-found
// state.
RouteMatch matchRoute(const RouteList &rootRoutes, const std::vector<ShellBranch> &branches, const QString &path);

} // namespace kiru
