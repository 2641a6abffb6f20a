#pragma once

#include <QJsonObject>

#include "features/reviews/domain/entities/reviewer_studio_entity.h"

namespace kiru {

// The reviewer studio's reply, read field by field: anything missing or of
// the wrong kind takes its default, so a malformed part never fails the
// whole studio. `is_monetized` and `complete` count only as true or 1.
ReviewerStudioEntity parseReviewerStudio(const QJsonObject &reply);

} // namespace kiru
