/*
 * Finds the chain of nested routes whose patterns together use up the segments of a path.
 * matchRoute splits the canonical path and tries the root routes, then the branches in order. For
 * each table a fresh Matcher searches depth first: matchList sets the order among siblings,
 * tryRoute takes one route and calls matchList for its children. A route that leads nowhere is
 * undone before the next is tried, so the first full match wins.
 */
#include "core/navigation/route_matcher.h"

#include <QStringList>

#include "core/navigation/app_location.h"

namespace kiru {

namespace {

QStringList patternSegments(const QString &pattern)
{
    // "/users/:id" gives "users" and ":id"; "" and "/" give no segments.
    QString trimmed = pattern;
    if (trimmed.startsWith(QLatin1Char('/')))
        trimmed.remove(0, 1);
    return trimmed.isEmpty() ? QStringList() : trimmed.split(QLatin1Char('/'));
}

bool isParameter(const QString &segment)
{
    return segment.startsWith(QLatin1Char(':'));
}

bool parameterTakes(const QString &value)
{
    return !value.isEmpty();
}

QString joinPath(const QString &parent, const QStringList &segments)
{
    QString result = parent;
    for (const QString &segment : segments)
        result += QLatin1Char('/') + segment;
    return result;
}

class Matcher {
public:
    explicit Matcher(QStringList segments) : m_segments(std::move(segments)) {}

    bool matchList(const RouteList &routes, qsizetype position, const QString &matchedParent,
                   const QString &patternParent)
    {
        // Fixed segments that equal the path's segment first, the rest in order.
        std::vector<const AppRoute *> ordered;
        std::vector<const AppRoute *> others;
        for (const AppRoute &route : routes) {
            const QStringList pattern = patternSegments(route.path);
            // Only the first segment decides. For the path segment "new", a route "new" is tried
            // before ":id" even when it stands later in the list; otherwise the parameter would
            // take "new" as its value.
            const bool fixedHit = !pattern.isEmpty() && !isParameter(pattern.first()) && position < m_segments.size() &&
                                  pattern.first() == m_segments.at(position);
            (fixedHit ? ordered : others).push_back(&route);
        }
        ordered.insert(ordered.end(), others.begin(), others.end());

        for (const AppRoute *route : ordered) {
            if (tryRoute(*route, position, matchedParent, patternParent))
                return true;
        }
        return false;
    }

    // The matched routes, outermost first; they point into the route tables, which must outlive
    // them.
    std::vector<MatchedRoute> chain;
    QHash<QString, QString> parameters;

private:
    bool tryRoute(const AppRoute &route, qsizetype position, const QString &matchedParent, const QString &patternParent)
    {
        const QStringList pattern = patternSegments(route.path);
        // A route with an empty pattern never matches, so each step down uses up at least one
        // segment.
        if (pattern.isEmpty() || position + pattern.size() > m_segments.size())
            return false;
        QHash<QString, QString> found;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QString &want = pattern.at(i);
            const QString &have = m_segments.at(position + i);
            if (isParameter(want)) {
                const QString name = want.mid(1);
                const QString value = decodePathSegment(have);
                if (!parameterTakes(value))
                    return false;
                found.insert(name, value);
            } else if (want != have) {
                return false;
            }
        }
        // Kept for the way back: child routes may add names or overwrite one set here. Failed
        // children have already taken their own links off the chain.
        const QHash<QString, QString> saved = parameters;
        parameters.insert(found);
        // For parent "/shop", pattern ":id/edit" and path "/shop/7/edit", matched becomes
        // "/shop/7/edit" and full "/shop/:id/edit".
        const QString matched = joinPath(matchedParent, m_segments.mid(position, pattern.size()));
        const QString full = joinPath(patternParent, pattern);
        chain.push_back({&route, matched, full});
        const qsizetype next = position + pattern.size();
        // A route that uses up the path ends the search, its children unasked; otherwise they must
        // take what remains.
        if (next == m_segments.size() || matchList(route.routes, next, matched, full))
            return true;
        chain.pop_back();
        parameters = saved;
        return false;
    }

    QStringList m_segments;
};

bool matchInto(RouteMatch &result, const RouteList &routes, const QStringList &segments)
{
    Matcher matcher(segments);
    if (!matcher.matchList(routes, 0, QString(), QString()))
        return false;
    // Reached on a full match only, so a table that fails leaves the result untouched.
    result.chain = std::move(matcher.chain);
    result.pathParameters = std::move(matcher.parameters);
    return true;
}

} // namespace

RouteMatch matchRoute(const RouteList &rootRoutes, const std::vector<ShellBranch> &branches, const QString &path)
{
    RouteMatch result;
    if (!path.startsWith(QLatin1Char('/')))
        return result;
    const QString canonical = canonicalPath(path);
    const QStringList segments =
        canonical == QLatin1String("/") ? QStringList() : canonical.mid(1).split(QLatin1Char('/'));
    if (segments.isEmpty())
        return result;
    if (matchInto(result, rootRoutes, segments))
        return result;
    for (std::size_t i = 0; i < branches.size(); ++i) {
        if (matchInto(result, branches[i].routes, segments)) {
            result.branch = static_cast<int>(i);
            return result;
        }
    }
    return result;
}

} // namespace kiru
