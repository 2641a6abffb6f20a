/*
 * Maps one JSON row to a list item. Both kinds of row, sellers and donations, go through the same
 * mapping, which reads the keys of both and has no step that rejects a row for a missing key.
 */
#include "features/community/data/models/community_list_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

CommunityListItemEntity parseCommunityListItem(const QJsonObject &object)
{
    CommunityListItemEntity item;
    item.id = asInt(object.value(QLatin1String("id")));
    item.userId = asInt(object.value(QLatin1String("user_id")));
    item.title = asTextOrNull(object.value(QLatin1String("title")));
    item.subtitle = asTextOrNull(object.value(QLatin1String("subtitle")));
    item.imageUrl = communityMediaUrl(object.value(QLatin1String("image_url")));
    item.status = asTextOrNull(object.value(QLatin1String("status")));
    item.numberOfBooks = asInt(object.value(QLatin1String("number_of_books")));
    item.donorCity = asTextOrNull(object.value(QLatin1String("donor_city")));
    // Falls back twice, because this member is a plain text and not an optional: {"subtitle":"12
    // novels"} fills both subtitle and bookDetails, {"book_details":""} stays empty, and with
    // neither key the result is an empty text.
    item.bookDetails =
        communityTextOr(communityValueOf(object, QLatin1String("book_details"), QLatin1String("subtitle")), QString());
    item.bookCount = asInt(object.value(QLatin1String("book_count")));
    item.minPrice = asDouble(object.value(QLatin1String("min_price")));
    item.maxPrice = asDouble(object.value(QLatin1String("max_price")));
    item.city = asTextOrNull(object.value(QLatin1String("city")));
    item.rank = asInt(object.value(QLatin1String("rank")));
    // Takes the whole row, unlike its neighbours, which are given a single value.
    item.verificationBadge = asVerificationBadge(object);
    // This flag follows the asBool rule of json_parse, not the stricter communityIsTruthy.
    item.isVerifiedBookstore = asBool(object.value(QLatin1String("is_verified_bookstore")));
    return item;
}

} // namespace kiru
