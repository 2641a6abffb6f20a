#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace kiru {

// The envelope every JSON reply of the web service comes in.

// Only the JSON value true counts as success (not 1, not "true").
bool replySucceeded(const QJsonObject &reply);

// The text form of `reply[key]`, or nothing when it is absent or null.
std::optional<QString> replyText(const QJsonObject &reply, QLatin1String key);

// `message`, else `error`, else the fallback.
QString replyMessageOrError(const QJsonObject &reply, const QString &fallback);

} // namespace kiru
