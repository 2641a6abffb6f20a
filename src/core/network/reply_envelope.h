#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "core/network/api_response.h"

namespace kiru {

// Every reply of the web service is an object with `success` and, when it
// failed, `message`. Only the JSON value true counts as success: 1 or "true"
// do not.
bool isSuccessful(const QJsonObject &map);

// The text a failed request shows when the reply says nothing of its own.
QString requestFailedText();

// The reply as a map when it succeeded; otherwise throws AppException with
// the reply's `message`, or `defaultError` when it has none.
QJsonObject successfulMap(const ApiResponse &response, const QString &defaultError);

// The reply's `message` as text, or `fallback` when it is missing or null.
QString replyMessage(const QJsonObject &map, const QString &fallback);

// The reply's `message`, else its `error`, as text; `fallback` when neither
// is there or not null. An empty `message` is used as it is.
QString replyMessageOrError(const QJsonObject &map, const QString &fallback);

// A list member of a reply: missing or null is an empty list; anything but an
// array of objects throws FormatError.
QJsonArray objectList(const QJsonObject &map, QLatin1String key);

// Throws FormatError for a reply whose members have the wrong shape.
[[noreturn]] void throwUnexpectedReply();

} // namespace kiru
