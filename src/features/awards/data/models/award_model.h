#pragma once

#include <QJsonObject>

#include "features/awards/domain/entities/award_entity.h"

namespace kiru {

// The award objects of the awards endpoint. Ids read `id`, else `award_id`;
// flags are set only by true or the number 1; blank nominee texts are none.
AwardListItemEntity parseAwardListItem(const QJsonObject &object);
AwardDetailEntity parseAwardDetail(const QJsonObject &object);

} // namespace kiru
