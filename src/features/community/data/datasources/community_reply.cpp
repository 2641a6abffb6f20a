/*
 * Holds the shared rules for reading a community reply. A data source first passes the response
 * through communityReply, which throws unless it reports success, and then picks values out of the
 * returned map with the other helpers. Those helpers do not reject odd input themselves: they give
 * an empty list, none, false or a fallback.
 */
#include "features/community/data/datasources/community_reply.h"

#include <QJsonArray>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"
#include "core/utils/server_dates.h"

namespace kiru {

QJsonObject communityReply(const ApiResponse &response, const QString &fallback)
{
    // The body has to be a map before success can be read, so a malformed body fails here with the
    // client's error and never reaches the fallback text.
    QJsonObject map = ApiClient::asMap(response);
    if (!isSuccessful(map))
        throw AppException(communityReplyText(map, fallback), response.statusCode);
    return map;
}

QString communityReplyText(const QJsonObject &map, const QString &fallback)
{
    return replyMessageOrError(map, fallback);
}

QJsonValue communityValueOf(const QJsonObject &map, QLatin1String first, QLatin1String second)
{
    const QJsonValue value = map.value(first);
    // QJsonObject gives an undefined value for a missing key and a null value for a JSON null, so
    // both are tested.
    return value.isUndefined() || value.isNull() ? map.value(second) : value;
}

QList<QJsonObject> communityItemList(const QJsonValue &value)
{
    QList<QJsonObject> items;
    if (!value.isArray())
        return items;
    const QJsonArray array = value.toArray();
    // For example, [{"id":1}, 5, null] gives one object. The array is const, so looping over it
    // does not detach it.
    for (const QJsonValue item : array) {
        if (item.isObject())
            items.append(item.toObject());
    }
    return items;
}

std::optional<QJsonObject> communityObject(const QJsonValue &value)
{
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

bool communityIsTruthy(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // The type test keeps texts out, and the comparison is exact: 1 is set, while 0 and 2 are not.
    return value.isDouble() && value.toDouble() == 1.0;
}

std::optional<QDateTime> communityDateTime(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QDateTime parsed = parseServerDateTime(*text);
    // A failed parse shows as an invalid QDateTime; turning it into none spares callers a second
    // validity check.
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

std::optional<QString> communityMediaUrl(const QJsonValue &value)
{
    const QString url = resolveMediaUrl(asText(value));
    // The test is on the resolved address, not on the raw text, so whatever resolves to nothing
    // counts as no picture.
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

QString communityTextOr(const QJsonValue &value, const QString &fallback)
{
    return asTextOrNull(value).value_or(fallback);
}

} // namespace kiru
