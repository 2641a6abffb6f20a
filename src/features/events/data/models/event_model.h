#pragma once

#include <QJsonObject>
#include <QStringList>

#include "features/events/domain/entities/event_entity.h"

namespace kiru {

// An event object of the web service; flags are set only by true or the
// number 1, a blank `location` is no location.
EventEntity parseEvent(const QJsonObject &object);

// The category names of a categories reply (`category_name`, else `name`),
// trimmed, blanks dropped, repeats kept; the built-in ones when none is left.
QStringList eventCategoriesOf(const QJsonObject &reply);
const QStringList &defaultEventCategories();

} // namespace kiru
