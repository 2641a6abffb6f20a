#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/navigation/app_location.h"

namespace kiru {

// What a page builder (and the redirect) learns about a navigation: the whole
// location, the part of it one route matched, the decoded path parameters and
// the extra value given with the navigation.
struct RouteState {
    AppLocation location;
    // The path that the route (with its ancestors) matched, parameters filled
    // in: "/books/12" for the detail route of "/books/12?x=1", "/books" for its
    // parent. Empty when nothing matched.
    QString matchedLocation;
    // The route's whole pattern, e.g. "/books/:id".
    QString fullPath;
    QHash<QString, QString> pathParameters;
    QVariant extra;
    // Why the error page is shown (no route matched, too many redirects).
    QString error;

    QString fullLocation() const { return location.toString(); }
    const QString &path() const { return location.path(); }
    std::optional<QString> query(const QString &key) const { return location.query(key); }
    // The decoded path parameter, or no value when the route has none of it.
    std::optional<QString> pathParameter(const QString &name) const
    {
        const auto it = pathParameters.constFind(name);
        return it == pathParameters.cend() ? std::nullopt : std::optional<QString>(*it);
    }
};

} // namespace kiru
