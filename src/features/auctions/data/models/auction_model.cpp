/*
 * Maps one JSON object to an AuctionEntity field by field, with a fallback where a value has a
 * second key or a default.
 */
#include "features/auctions/data/models/auction_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

AuctionEntity parseAuction(const QJsonObject &object)
{
    AuctionEntity auction;
    auction.tenderId = asIntOr(object.value(QLatin1String("tender_id")));
    // The entity's own initial title is passed as the fallback, so its default stays in one place.
    auction.title =
        communityTextOr(communityValueOf(object, QLatin1String("book_title"), QLatin1String("title")), auction.title);
    auction.authorName = asTextOrNull(object.value(QLatin1String("author_name")));
    auction.imageUrl =
        communityMediaUrl(communityValueOf(object, QLatin1String("image_url"), QLatin1String("cover_image")));
    auction.startingPrice = asDouble(object.value(QLatin1String("starting_price")));
    std::optional<double> highest = asDouble(object.value(QLatin1String("highest_bid")));
    // Only an unreadable value moves on to the next source; a highest bid that reads as 0 is kept.
    if (!highest)
        highest = asDouble(object.value(QLatin1String("current_highest_bid")));
    // With a starting price of 1500 and neither bid field readable this gives 1500, so highestBid
    // alone doesn't tell whether anyone has bid.
    auction.highestBid = highest.value_or(auction.startingPrice.value_or(0.0));
    auction.status = asTextOrNull(object.value(QLatin1String("status")));
    auction.endDate = asTextOrNull(object.value(QLatin1String("end_date")));
    auction.participantsCount = asInt(object.value(QLatin1String("participants_count")));
    auction.userHighestBid = asDouble(object.value(QLatin1String("user_highest_bid")));
    return auction;
}

} // namespace kiru
