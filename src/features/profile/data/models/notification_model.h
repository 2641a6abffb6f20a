#pragma once

#include <QJsonObject>
#include <QList>

#include "features/profile/domain/entities/notification_entity.h"
#include "features/profile/domain/entities/unread_counts_entity.h"

namespace kiru {

// Readers of the notification replies.
namespace NotificationModel {

NotificationEntity fromJson(const QJsonObject &json);
// The entries under `notifications`, else `items`; anything that is not an
// object is skipped.
QList<NotificationEntity> listFromReply(const QJsonObject &reply);
UnreadCountsEntity countsFromReply(const QJsonObject &reply);

} // namespace NotificationModel

} // namespace kiru
