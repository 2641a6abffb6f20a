#pragma once

#include <QString>
#include <optional>

#include "core/navigation/route_state.h"

namespace kiru {

// How route tables turn a location into page arguments. No route rejects a
// location: a bad id reaches the page as 0 (path) or as no value (query).

// Whether the text has the form of an id: a base-10 integer with an optional
// sign, blanks around it allowed (its size is not checked).
bool isRouteIdText(const QString &text);
// A base-10 integer with an optional sign (blanks around it are ignored); no
// value for anything else, or for a number outside the int range.
std::optional<int> parseRouteInt(const QString &text);

// An id from a path segment; 0 when missing or not a number.
int pathId(const RouteState &state, const QString &name);
// The id of an ":id/edit" route: always present, 0 when not a number. (The
// matching "create" route hands over no value.)
std::optional<int> editId(const RouteState &state, const QString &name);
// An id from the query; no value when absent or not a number.
std::optional<int> queryId(const RouteState &state, const QString &key);
// An integer from the query, the fallback when absent or not a number.
int queryInt(const RouteState &state, const QString &key, int fallback);
// True only when the query value is exactly the expected text.
bool queryFlag(const RouteState &state, const QString &key, const QString &expected = QStringLiteral("1"));
// The decoded query value; the fallback only when the key is absent (an
// empty value stays empty).
QString queryText(const RouteState &state, const QString &key, const QString &fallback = QString());
// A path parameter as text, unchanged ("" when missing).
QString pathText(const RouteState &state, const QString &name);

} // namespace kiru
