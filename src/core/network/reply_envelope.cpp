/*
 * Checks the common shape of the web service's replies and picks out their parts. successfulMap
 * turns a reply into a map or throws its message, and objectList then reads lists from such a map.
 */
#include "core/network/reply_envelope.h"

#include <utility>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/request_error.h"
#include "core/utils/json_parse.h"

namespace kiru {

void throwUnexpectedReply()
{
    throw FormatError(QStringLiteral("Unexpected response from server"));
}

QString requestFailedText()
{
    return QStringLiteral("Request failed");
}

bool isSuccessful(const QJsonObject &map)
{
    const QJsonValue success = map.value(QLatin1String("success"));
    return success.isBool() && success.toBool();
}

QString replyMessage(const QJsonObject &map, const QString &fallback)
{
    return asTextOrNull(map.value(QLatin1String("message"))).value_or(fallback);
}

QString replyMessageOrError(const QJsonObject &map, const QString &fallback)
{
    // `message` comes first, then `error`, then the fallback; an absent or null value passes the
    // choice on.
    return asTextOrNull(map.value(QLatin1String("message")))
        .value_or(asTextOrNull(map.value(QLatin1String("error"))).value_or(fallback));
}

QJsonObject successfulMap(const ApiResponse &response, const QString &defaultError)
{
    QJsonObject map = ApiClient::asMap(response);
    // The status travels with the exception so that ErrorHandler can tell a 404 from another
    // refusal.
    if (!isSuccessful(map))
        throw AppException(replyMessage(map, defaultError), response.statusCode);
    return map;
}

QJsonArray objectList(const QJsonObject &map, QLatin1String key)
{
    const QJsonValue value = map.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throwUnexpectedReply();
    QJsonArray list = value.toArray();
    // A single element that is no object refuses the whole list, so callers may convert each one
    // unchecked. as_const keeps the loop from detaching the array.
    for (const auto &element : std::as_const(list)) {
        if (!element.isObject())
            throwUnexpectedReply();
    }
    return list;
}

} // namespace kiru
