#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <optional>

#include "core/network/api_response.h"

namespace kiru {

// How the community data source reads the web service's replies; every
// programme (reviews, events, awards, ...) shares these rules.

// The reply as a map when its `success` is the JSON true (1, "1" and
// "true" fail); otherwise throws AppException with the reply text and
// `fallback`. A body that is no JSON object throws the client's error.
QJsonObject communityReply(const ApiResponse &response, const QString &fallback);

// The reply's `message` when present and not null, else its `error`, else
// `fallback`; any other value than a text as its text form.
QString communityReplyText(const QJsonObject &map, const QString &fallback);

// The value of `first`, or of `second` when `first` is absent or null (a
// present empty or odd value is kept).
QJsonValue communityValueOf(const QJsonObject &map, QLatin1String first, QLatin1String second);

// The objects of a list value, in order; other elements are dropped, and
// anything but a list gives none.
QList<QJsonObject> communityItemList(const QJsonValue &value);

// An object member, or none when the value is not a JSON object.
std::optional<QJsonObject> communityObject(const QJsonValue &value);

// A flag of the community replies: only the JSON true or the number 1
// (1.0 too). The texts "1" and "true" are not set.
bool communityIsTruthy(const QJsonValue &value);

// A date-time of an entity's text: absent or blank gives none; otherwise
// trimmed, its first blank read as "T", parsed as ISO 8601 (local without
// a zone); none when it does not parse.
std::optional<QDateTime> communityDateTime(const std::optional<QString> &text);

// A media path of a reply as an absolute address; none for a blank one.
std::optional<QString> communityMediaUrl(const QJsonValue &value);

// A text that defaults only when the key is absent or null (a present empty
// text stays empty); any other value as its text form.
QString communityTextOr(const QJsonValue &value, const QString &fallback);

} // namespace kiru
