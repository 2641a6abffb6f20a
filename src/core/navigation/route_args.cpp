/*
 * Reads ids, numbers, flags and texts from the path and query of a RouteState. The number readers
 * go through parseRouteInt, so path and query accept the same forms and differ only in what stands
 * in for a bad value.
 */
#include "core/navigation/route_args.h"

#include <QRegularExpression>
#include <limits>

namespace kiru {

bool isRouteIdText(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    return integer.match(text).hasMatch();
}

std::optional<int> parseRouteInt(const QString &text)
{
    if (!isRouteIdText(text))
        return std::nullopt;
    bool ok = false;
    // Read as 64 bits first, so that 3000000000 is seen to exceed the int maximum of 2147483647
    // and gives no value; ok is false for numbers beyond 64 bits.
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int pathId(const RouteState &state, const QString &name)
{
    return parseRouteInt(state.pathParameter(name).value_or(QString())).value_or(0);
}

std::optional<int> editId(const RouteState &state, const QString &name)
{
    return pathId(state, name);
}

std::optional<int> queryId(const RouteState &state, const QString &key)
{
    const std::optional<QString> value = state.query(key);
    return value ? parseRouteInt(*value) : std::nullopt;
}

int queryInt(const RouteState &state, const QString &key, int fallback)
{
    return queryId(state, key).value_or(fallback);
}

bool queryFlag(const RouteState &state, const QString &key, const QString &expected)
{
    // An absent key equals no text, not even an empty expected one.
    return state.query(key) == expected;
}

QString queryText(const RouteState &state, const QString &key, const QString &fallback)
{
    return state.query(key).value_or(fallback);
}

QString pathText(const RouteState &state, const QString &name)
{
    return state.pathParameter(name).value_or(QString());
}

} // namespace kiru
