/*
 * Derives the search band's hint from the feed's book count.
 */
#include "features/home/domain/entities/home_feed_entity.h"

#include "core/utils/text_format.h"

namespace kiru {

QString HomeFeedEntity::searchHint() const
{
    return marketplaceSearchHint(availableBooksCount);
}

} // namespace kiru
