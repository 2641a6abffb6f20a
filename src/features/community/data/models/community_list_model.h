#pragma once

#include <QJsonObject>

#include "features/community/domain/entities/community_list_entity.h"

namespace kiru {

// A row of a community list (a seller or a donation record).
CommunityListItemEntity parseCommunityListItem(const QJsonObject &object);

} // namespace kiru
