/*
 * Turns the reply with the blocked users into entities, checking the list's shape before its
 * entries are read.
 */
#include "features/moderation/data/models/blocked_user_model.h"

#include <QJsonArray>

#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"

namespace kiru::BlockedUserModel {

BlockedUserEntity fromJson(const QJsonObject &json)
{
    BlockedUserEntity user;
    user.userId = asIntOr(json.value(QLatin1String("user_id")));
    user.fullName = asText(json.value(QLatin1String("full_name")));
    user.profileImage = asTextOrNull(json.value(QLatin1String("profile_image")));
    return user;
}

QList<BlockedUserEntity> listFromReply(const QJsonObject &reply)
{
    const QJsonValue items = reply.value(QLatin1String("items"));
    // A missing or null list means nobody is blocked; any other value that is not an array is an
    // error.
    if (items.isUndefined() || items.isNull())
        return {};
    if (!items.isArray())
        throwUnexpectedReply();
    QList<BlockedUserEntity> users;
    const QJsonArray list = items.toArray();
    for (const auto &item : list) {
        // Entries that are not objects are skipped, so an array of two objects and a null gives
        // two users.
        if (item.isObject())
            users.append(fromJson(item.toObject()));
    }
    return users;
}

} // namespace kiru::BlockedUserModel
