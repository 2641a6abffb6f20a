#pragma once

#include <QJsonObject>
#include <QList>

#include "features/moderation/domain/entities/blocked_user_entity.h"

namespace kiru {

// Readers of the blocked-users reply.
namespace BlockedUserModel {

BlockedUserEntity fromJson(const QJsonObject &json);
// The users under `items` in the reply's order: missing or null is an empty
// list, entries that are not objects are skipped, and anything but an array
// throws FormatError.
QList<BlockedUserEntity> listFromReply(const QJsonObject &reply);

} // namespace BlockedUserModel

} // namespace kiru
