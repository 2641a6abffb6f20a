/*
 * Reads presales and their orders from the service's JSON and works out how much an author may ask
 * to be paid. The fromJson functions look up each field by one or more key names, through small
 * local helpers and the shared parsers, and put a default or none where nothing usable is found.
 * The payout limits are then computed from the stored amounts alone, so they are only as current
 * as the reply the entity was read from.
 */
#include "features/presales/domain/entities/presale_entities.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

// The first of the keys whose value is present and not null.
QJsonValue firstPresent(const QJsonObject &json, std::initializer_list<QLatin1String> keys)
{
    // The order of the keys is their priority. An empty text counts as present: with `book_title`
    // "" and `title` "Dune" the result is "", not "Dune".
    for (const QLatin1String key : keys) {
        QJsonValue value = json.value(key);
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    // Undefined, rather than null or an empty text, lets the parsers treat a field with no usable
    // key like a missing one.
    return QJsonValue(QJsonValue::Undefined);
}

std::optional<QString> optionalText(const QJsonObject &json, std::initializer_list<QLatin1String> keys)
{
    return asTextOrNull(firstPresent(json, keys));
}

// A media path through the service's address rules; blank is none.
std::optional<QString> coverOf(const QJsonObject &json, std::initializer_list<QLatin1String> keys)
{
    // Only the first present key is tried: a `cover_image_path` of "  " gives no cover even when
    // `primary_image` holds a path.
    const QString path = asText(firstPresent(json, keys)).trimmed();
    if (path.isEmpty())
        return std::nullopt;
    const QString url = resolveMediaUrl(path);
    // An address that resolves to nothing is also none, so a cover that is set is never an empty
    // text.
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

} // namespace

bool presaleFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // Numbers and texts follow different rules: the number 2 is true, but the text "2" is false,
    // as only "1" and "true" count.
    if (value.isDouble())
        return value.toDouble() != 0.0;
    if (value.isString()) {
        const QString text = value.toString();
        return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    // Null, a missing value, arrays and objects all end here as false.
    return false;
}

std::optional<double> presaleOptionalReal(const QJsonValue &value)
{
    // A boolean is ruled out before the shared parser sees it, so `true` can't turn into an amount
    // of 1.
    if (value.isBool())
        return std::nullopt;
    return asDouble(value);
}

double presaleReal(const QJsonValue &value)
{
    // Drops the difference between a missing amount and a real 0; fields where that matters use
    // presaleOptionalReal instead.
    return presaleOptionalReal(value).value_or(0.0);
}

PresaleEntity PresaleEntity::fromJson(const QJsonObject &json)
{
    PresaleEntity presale;
    presale.presaleId = asIntOr(json.value(QLatin1String("presale_id")));
    presale.bookTitle = asText(firstPresent(json, {QLatin1String("book_title"), QLatin1String("title")}));
    presale.bookDescription = optionalText(json, {QLatin1String("book_description"), QLatin1String("description")});
    presale.category = optionalText(json, {QLatin1String("category")});
    presale.language = optionalText(json, {QLatin1String("language")});
    presale.expectedPublicationDate = optionalText(json, {QLatin1String("expected_publication_date")});
    // The key is chosen before the value is parsed: a `presale_price` that is 0 or doesn't parse
    // gives 0, and `price` is not tried after it.
    presale.presalePrice =
        presaleOptionalReal(firstPresent(json, {QLatin1String("presale_price"), QLatin1String("price")})).value_or(0.0);
    presale.regularPrice = presaleOptionalReal(json.value(QLatin1String("regular_price")));
    // Stays optional because none means no limit; a default of 0 would read as a limit of zero
    // orders.
    presale.maxOrders = asInt(json.value(QLatin1String("max_orders")));
    presale.currentOrders = asIntOr(json.value(QLatin1String("current_orders")));
    // A reply without a status reads as a draft, so isDraft() holds and isActive() does not.
    presale.status = optionalText(json, {QLatin1String("status")}).value_or(QStringLiteral("draft"));
    presale.authorId = asInt(json.value(QLatin1String("author_id")));
    presale.authorName = optionalText(json, {QLatin1String("author_name")});
    presale.authorBadge = asVerificationBadge(json);
    presale.coverUrl =
        coverOf(json, {QLatin1String("cover_image_path"), QLatin1String("primary_image"), QLatin1String("image_url")});
    presale.ordersCount = asIntOr(firstPresent(json, {QLatin1String("orders_count"), QLatin1String("order_count")}));
    presale.lockedFunds = presaleReal(json.value(QLatin1String("locked_funds")));
    presale.publicationStarted = presaleFlag(json.value(QLatin1String("publication_started")));
    presale.bookReceivedByPlatform = presaleFlag(json.value(QLatin1String("book_received_by_platform")));
    presale.advancePaymentRequested = presaleFlag(json.value(QLatin1String("advance_payment_requested")));
    presale.advancePaymentAmount = presaleOptionalReal(json.value(QLatin1String("advance_payment_amount")));
    presale.advancePaymentPaid = presaleFlag(json.value(QLatin1String("advance_payment_paid")));
    presale.fullPaymentRequested = presaleFlag(json.value(QLatin1String("full_payment_requested")));
    presale.fullPaymentAmount = presaleOptionalReal(json.value(QLatin1String("full_payment_amount")));
    presale.fullPaymentPaid = presaleFlag(json.value(QLatin1String("full_payment_paid")));
    presale.createdAt = optionalText(json, {QLatin1String("created_at")});
    return presale;
}

double PresaleEntity::maxAdvanceAmount() const
{
    // The two payout amounts are added back to the locked funds to get the whole, with none as 0;
    // the requested and paid flags play no part. Locked 600, advance 300 and full 100 make 1000,
    // so the limit is 500.
    return (lockedFunds + advancePaymentAmount.value_or(0.0) + fullPaymentAmount.value_or(0.0)) * 0.5;
}

double PresaleEntity::maxFullPaymentAmount() const
{
    const double total = lockedFunds + advancePaymentAmount.value_or(0.0) + fullPaymentAmount.value_or(0.0);
    // With an infinite upper bound the clamp only lifts negative results to 0. Locked 600, advance
    // 300 and full 100 make 1000, less the advance 700.
    return std::clamp(total - advancePaymentAmount.value_or(0.0), 0.0, std::numeric_limits<double>::infinity());
}

PresaleOrderEntity PresaleOrderEntity::fromJson(const QJsonObject &json)
{
    PresaleOrderEntity order;
    order.orderId = asIntOr(json.value(QLatin1String("order_id")));
    order.presaleId = asIntOr(json.value(QLatin1String("presale_id")));
    order.bookTitle = optionalText(json, {QLatin1String("book_title"), QLatin1String("title")});
    order.coverUrl = coverOf(json, {QLatin1String("cover_image_path"), QLatin1String("primary_image")});
    order.authorName = optionalText(json, {QLatin1String("author_name")});
    // An order without a readable quantity counts as one copy, the same default as the struct's.
    order.quantity = asInt(json.value(QLatin1String("quantity"))).value_or(1);
    order.unitPrice = presaleReal(json.value(QLatin1String("unit_price")));
    // Taken from the reply as it is, not worked out from quantity and unit price, so the three
    // need not agree.
    order.totalAmount = presaleReal(json.value(QLatin1String("total_amount")));
    // An order whose status is missing is pending, so isPaid() is false unless the service says
    // "paid".
    order.paymentStatus = optionalText(json, {QLatin1String("payment_status")}).value_or(QStringLiteral("pending"));
    order.shippingName = optionalText(json, {QLatin1String("shipping_name")});
    order.shippingPhone = optionalText(json, {QLatin1String("shipping_phone")});
    order.shippingAddress = optionalText(json, {QLatin1String("shipping_address")});
    order.isLocked = presaleFlag(json.value(QLatin1String("is_locked")));
    order.refundRequested = presaleFlag(json.value(QLatin1String("refund_requested")));
    order.expectedPublicationDate = optionalText(json, {QLatin1String("expected_publication_date")});
    order.buyerName = optionalText(json, {QLatin1String("buyer_name")});
    order.buyerPhone = optionalText(json, {QLatin1String("buyer_phone")});
    order.createdAt = optionalText(json, {QLatin1String("created_at")});
    return order;
}

} // namespace kiru
