/*
 * Reads notification replies whose fields may go by either of two names and may hold numbers,
 * texts or booleans. Small readers settle one value each: an unreadable id becomes nullopt, a flag
 * false and a count 0. fromJson combines them into one entity, listFromReply applies it to each
 * object in the list, and countsFromReply uses only the count reader.
 */
#include "features/profile/data/models/notification_model.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

#include "core/utils/json_parse.h"

namespace kiru::NotificationModel {

namespace {

bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// The value of the first key that is present (not absent, not null).
QJsonValue firstOf(const QJsonObject &json, QLatin1String first, QLatin1String second)
{
    // Only absence and null move on to the second key: an empty text under the first key still
    // wins.
    const QJsonValue value = json.value(first);
    return present(value) ? value : json.value(second);
}

// The whole text must be a number that fits an int: " 12 " gives 12, while "12a", "12.5" and ""
// give nullopt.
std::optional<int> baseTenInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The range test must come before any cast, since converting a double outside int's range is
// undefined behaviour. 3.0 passes; 3.5 and 3e9 do not.
bool isWholeNumber(double value)
{
    return std::isfinite(value) && value == std::trunc(value) && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

std::optional<int> notificationId(const QJsonValue &value)
{
    if (!present(value))
        return std::nullopt;
    // A number that fails this test is not rejected yet; it falls through to the text parse below.
    if (value.isDouble() && isWholeNumber(value.toDouble()))
        return static_cast<int>(value.toDouble());
    return baseTenInteger(asText(value));
}

// Makes a text of nothing but spaces the same as a missing one, so callers need only test the
// optional.
std::optional<QString> trimmedText(const QJsonValue &value)
{
    const QString text = asText(value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// True for true, 1, "1" and "true" in any letter case. The text is not trimmed, so " 1 " reads as
// false, as do 2 and "yes".
bool readFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() == 1.0;
    if (!value.isString())
        return false;
    const QString text = value.toString();
    return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
}

// An integer as it is, another number cut to its whole part, a text parsed
// as a base-10 integer; 0 otherwise.
int countOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Cut before the check, so 3.7 counts as 3, while 3e9 is still out of range and gives 0.
        const double whole = std::trunc(value.toDouble());
        return isWholeNumber(whole) ? static_cast<int>(whole) : 0;
    }
    if (!present(value))
        return 0;
    return baseTenInteger(asText(value)).value_or(0);
}

} // namespace

NotificationEntity fromJson(const QJsonObject &json)
{
    NotificationEntity entity;
    entity.id = notificationId(firstOf(json, QLatin1String("notification_id"), QLatin1String("id")));
    // The type stands in for a missing title, and a fixed word for both; an empty title is present
    // and so is kept.
    const QJsonValue title = firstOf(json, QLatin1String("title"), QLatin1String("type"));
    entity.title = present(title) ? asText(title) : QStringLiteral("Notification");
    entity.message = asText(firstOf(json, QLatin1String("message"), QLatin1String("body")));
    entity.type = trimmedText(json.value(QLatin1String("type")));
    entity.link = trimmedText(firstOf(json, QLatin1String("link_url"), QLatin1String("link")));
    entity.priority = asTextOrNull(json.value(QLatin1String("priority")));
    entity.createdAt = asTextOrNull(json.value(QLatin1String("created_at")));
    entity.isRead = readFlag(firstOf(json, QLatin1String("is_read"), QLatin1String("read")));
    return entity;
}

QList<NotificationEntity> listFromReply(const QJsonObject &reply)
{
    // A "notifications" value that is present but not a list gives an empty result; "items" is not
    // tried then.
    const QJsonValue entries = firstOf(reply, QLatin1String("notifications"), QLatin1String("items"));
    QList<NotificationEntity> list;
    if (!entries.isArray())
        return list;
    const QJsonArray array = entries.toArray();
    list.reserve(array.size());
    for (const QJsonValue &entry : array) {
        if (entry.isObject())
            list.append(fromJson(entry.toObject()));
    }
    return list;
}

UnreadCountsEntity countsFromReply(const QJsonObject &reply)
{
    return UnreadCountsEntity{countOf(firstOf(reply, QLatin1String("count"), QLatin1String("notification_count"))),
                              countOf(reply.value(QLatin1String("message_count")))};
}

} // namespace kiru::NotificationModel
