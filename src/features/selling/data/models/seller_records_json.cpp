/*
 * Turns the JSON rows of the seller tools into plain entities, one reader per row type, with small
 * helpers for covers, optional text and names. Missing ids and counts become 0, while missing
 * optional text stays absent, so a screen can tell "not given" from a value.
 */
#include "features/selling/data/models/seller_records_json.h"

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

// `primary_image`, else `image_url`, resolved; absent when neither gives a path.
std::optional<QString> rowCoverUrl(const QJsonObject &json)
{
    // The fallback depends on primary_image having no text, not on the resolved URL: if
    // primary_image has text that resolves to nothing, image_url is not tried.
    std::optional<QString> path = asTextOrNull(json.value(QLatin1String("primary_image")));
    if (!path)
        path = asTextOrNull(json.value(QLatin1String("image_url")));
    const QString url = resolveMediaUrl(path.value_or(QString()));
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

std::optional<QString> textOf(const QJsonObject &json, QLatin1String key)
{
    return asTextOrNull(json.value(key));
}

// The service sends people's names HTML-escaped, as it does titles; names
// are only shown, so they are read decoded (as the listing record does).
std::optional<QString> nameOf(const QJsonObject &json, QLatin1String key)
{
    // A name sent as "Tom &amp; Co" is read as "Tom & Co"; an absent name stays absent.
    return decodeHtmlEntitiesOrNull(textOf(json, key));
}

} // namespace

SellerListingEntity sellerListingFromJson(const QJsonObject &json)
{
    SellerListingEntity row;
    row.bookId = asIntOr(json.value(QLatin1String("book_id")));
    row.title = asText(json.value(QLatin1String("title")));
    row.authorName = nameOf(json, QLatin1String("author_name"));
    // A row without a status keeps it absent, and isAvailable() is then false.
    row.status = textOf(json, QLatin1String("status"));
    row.coverUrl = rowCoverUrl(json);
    row.interestCount = asIntOr(json.value(QLatin1String("interest_count")));
    return row;
}

BuyerInterestEntity buyerInterestFromJson(const QJsonObject &json)
{
    BuyerInterestEntity row;
    row.bookId = asIntOr(json.value(QLatin1String("book_id")));
    row.title = asText(json.value(QLatin1String("title")));
    row.authorName = nameOf(json, QLatin1String("author_name"));
    row.sellerName = nameOf(json, QLatin1String("seller_name"));
    row.coverUrl = rowCoverUrl(json);
    return row;
}

InterestedBuyerEntity interestedBuyerFromJson(const QJsonObject &json)
{
    InterestedBuyerEntity row;
    row.bookId = asIntOr(json.value(QLatin1String("book_id")));
    row.buyerId = asIntOr(json.value(QLatin1String("buyer_id")));
    row.title = asText(json.value(QLatin1String("title")));
    row.buyerName = nameOf(json, QLatin1String("buyer_name"));
    row.buyerCity = textOf(json, QLatin1String("buyer_city"));
    // Kept as sent, without trimming; canPhone() does the blank check, so a phone of spaces is
    // stored but not offered for calling.
    row.buyerPhone = textOf(json, QLatin1String("buyer_phone"));
    const QJsonValue interestId = json.value(QLatin1String("interest_id"));
    // Guarded so that a missing or null id stays absent; asIntOr alone would turn it into 0.
    if (!interestId.isUndefined() && !interestId.isNull())
        row.interestId = asIntOr(interestId);
    return row;
}

SellerDashboardCounts dashboardCountsFromJson(const QJsonObject &counts)
{
    // Values are matched to the struct's fields by position. All four are ints, so a changed order
    // here or in SellerDashboardCounts would still compile and swap the figures.
    return {
        asIntOr(counts.value(QLatin1String("listings"))),
        asIntOr(counts.value(QLatin1String("available"))),
        asIntOr(counts.value(QLatin1String("interests"))),
        asIntOr(counts.value(QLatin1String("interested_buyers"))),
    };
}

} // namespace kiru
