#pragma once

#include <QString>
#include <QStringList>

#include "app/router_setup.h"

namespace kiru::test {

// One location per route of the tables: path parameters become 7.
inline void collectLocations(const RouteList &routes, const QString &parent, QStringList &out)
{
    for (const AppRoute &route : routes) {
        QString path = route.path.startsWith(QLatin1Char('/')) ? route.path : parent + QLatin1Char('/') + route.path;
        QStringList segments = path.split(QLatin1Char('/'));
        for (QString &segment : segments) {
            if (segment.startsWith(QLatin1Char(':')))
                segment = QStringLiteral("7");
        }
        path = segments.join(QLatin1Char('/'));
        if (route.builder)
            out << path;
        collectLocations(route.routes, path, out);
    }
}

// Every location the app's route tables build a page for, so routes added
// later are covered as they arrive.
inline QStringList tableLocations()
{
    const AppRouteTables tables = appRouteTables();
    QStringList locations;
    collectLocations(tables.root, QString(), locations);
    for (const RouteList &branch : tables.branches)
        collectLocations(branch, QString(), locations);
    locations.removeDuplicates();
    return locations;
}

} // namespace kiru::test
