#pragma once

#include <QList>

#include "core/widgets/filters/list_filter.h"
#include "features/posts/domain/entities/post_entity.h"

namespace kiru {

// The loaded posts the feed's search and criteria keep, in the filter's
// order: the search looks in the title, text, author and category; the
// criteria see the category, picture, likes and comments.
QList<PostRef> visiblePosts(const QList<PostRef> &posts, const ListFilter &filter);

} // namespace kiru
