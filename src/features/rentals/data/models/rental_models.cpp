/*
 * Translates between the service's JSON and the rental entities, in both directions. The fromJson
 * functions read a row key by key through shared helpers and fill one entity, and they have the
 * cover lookup in common, so a change there shows in lists, details, own offers and transactions
 * alike. The outgoing functions turn params into ordered key-value lists, with typed values for
 * the JSON body and plain text for multipart requests. An offer form has two such writers, and a
 * new form field has to be added to both.
 */
#include "features/rentals/data/models/rental_models.h"

#include <QJsonObject>
#include <QVariant>
#include <array>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"
#include "core/utils/value_text.h"

namespace kiru {

namespace {

// The first of two keys whose value is present and not null.
QJsonValue firstPresentRentalValue(const QJsonObject &row, QLatin1String first, QLatin1String second)
{
    // A missing key reads as undefined and a JSON null as null, so both are tested. An empty
    // string, 0 or false counts as present and keeps the second key from being read. When neither
    // key has a value, the caller gets the second key's undefined or null.
    const QJsonValue value = row.value(first);
    return value.isUndefined() || value.isNull() ? row.value(second) : value;
}

// Turns the empty address into null, so a URL field of an entity holds either a non-empty address
// or nothing, and its readers have one case to test instead of two.
std::optional<QString> rentalMediaUrl(const QString &path)
{
    const QString url = resolveMediaUrl(path);
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

// An absent text becomes an invalid QVariant, so the key can stay in the body without a value. A
// text that is set but empty stays an empty string, which is a different thing to send.
QVariant rentalOptionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

std::optional<QString> rentalCoverUrl(const QJsonObject &row)
{
    // The order is the priority: moving a key changes which picture wins for rows that carry
    // several. The table is static, so it is built once.
    static const std::array<QLatin1String, 8> kRentalCoverKeys{
        QLatin1String("primary_image"),   QLatin1String("image_url"),        QLatin1String("cover_image"),
        QLatin1String("cover_image_url"), QLatin1String("cover_url"),        QLatin1String("cover_image_raw"),
        QLatin1String("image_path"),      QLatin1String("rental_image_path")};
    for (const QLatin1String key : kRentalCoverKeys) {
        const QJsonValue value = row.value(key);
        // The loop ends at the first present key, whatever its text. With "primary_image": "" and
        // "image_url": "a.jpg", the empty text is resolved and a.jpg is not tried.
        if (!value.isUndefined() && !value.isNull())
            return rentalMediaUrl(asText(value));
    }
    return std::nullopt;
}

RentalListItemEntity RentalListItemModel::fromJson(const QJsonObject &row)
{
    RentalListItemEntity item;
    item.rentalBookId = asIntOr(row.value(QLatin1String("rental_book_id")));
    item.title = asText(row.value(QLatin1String("title")));
    item.authorName = asTextOrNull(row.value(QLatin1String("author_name")));
    item.category = asTextOrNull(row.value(QLatin1String("category")));
    item.dailyRentalRate = asDouble(row.value(QLatin1String("daily_rental_rate")));
    // The first present key decides: a blank pickup city is no city, even
    // when the location city has one.
    const std::optional<QString> city =
        asTextOrNull(firstPresentRentalValue(row, QLatin1String("pickup_city"), QLatin1String("location_city")));
    // Trimming serves only the test; the stored city keeps its outer blanks. " Adama " stays "
    // Adama ", while "   " leaves the field null.
    if (city && !city->trimmed().isEmpty())
        item.city = city;
    item.coverUrl = rentalCoverUrl(row);
    item.verificationBadge = asVerificationBadge(row);
    return item;
}

// The last three arguments may be undefined, as when the reply lacks those keys: the type tests
// below then fail and the fields keep their defaults, which are not the owner, no status and no
// payment details.
RentalDetailEntity RentalDetailModel::fromJson(const QJsonObject &item, const QJsonValue &isOwner,
                                               const QJsonValue &myRental, const QJsonValue &paymentInfo)
{
    RentalDetailEntity rental;
    rental.rentalBookId = asIntOr(item.value(QLatin1String("rental_book_id")));
    rental.title = asText(item.value(QLatin1String("title")));
    rental.authorName = asTextOrNull(item.value(QLatin1String("author_name")));
    rental.authorId = asInt(item.value(QLatin1String("author_id")));
    rental.verificationBadge = asVerificationBadge(item);
    rental.dailyRentalRate = asDouble(item.value(QLatin1String("daily_rental_rate")));
    rental.condition = asTextOrNull(item.value(QLatin1String("condition")));
    rental.bookValue = asDouble(item.value(QLatin1String("book_value")));
    // Unlike a list row, a blank pickup city stays.
    rental.pickupCity =
        asTextOrNull(firstPresentRentalValue(item, QLatin1String("pickup_city"), QLatin1String("location_city")));
    rental.pickupAddress =
        asTextOrNull(firstPresentRentalValue(item, QLatin1String("pickup_address"), QLatin1String("location_name")));
    rental.description = asTextOrNull(item.value(QLatin1String("description")));
    rental.coverUrl = rentalCoverUrl(item);
    rental.category = asTextOrNull(item.value(QLatin1String("category")));
    rental.language = asTextOrNull(item.value(QLatin1String("language")));
    // A stock of 0 is a present value, so "stock_quantity": 0 with "available_quantity": 4 reads
    // the 0. The second key counts only when the first is missing or null.
    rental.stockQuantity =
        asInt(firstPresentRentalValue(item, QLatin1String("stock_quantity"), QLatin1String("available_quantity")));
    rental.edition = asInt(item.value(QLatin1String("edition")));
    rental.publicationYear = asInt(item.value(QLatin1String("publication_year")));
    // Only the JSON true: "1" or "true" do not make an owner.
    rental.isOwner = isOwner.isBool() && isOwner.toBool();
    if (myRental.isObject())
        rental.myRentalStatus = asTextOrNull(myRental.toObject().value(QLatin1String("status")));
    // An empty object still sets the field, so a set paymentInfo does not prove that it holds an
    // account.
    if (paymentInfo.isObject())
        rental.paymentInfo = paymentInfo.toObject();
    return rental;
}

// The status is optional here, unlike in a transaction, where it is plain text that isPending()
// and its siblings compare.
MyRentalEntity MyRentalModel::fromJson(const QJsonObject &row)
{
    MyRentalEntity rental;
    rental.rentalBookId = asIntOr(row.value(QLatin1String("rental_book_id")));
    rental.title = asText(row.value(QLatin1String("title")));
    rental.authorName = asTextOrNull(row.value(QLatin1String("author_name")));
    rental.status = asTextOrNull(row.value(QLatin1String("status")));
    rental.coverUrl = rentalCoverUrl(row);
    rental.dailyRentalRate = asDouble(row.value(QLatin1String("daily_rental_rate")));
    return rental;
}

RentalTransactionEntity RentalTransactionModel::fromJson(const QJsonObject &row)
{
    RentalTransactionEntity transaction;
    transaction.transactionId = asIntOr(row.value(QLatin1String("transaction_id")));
    transaction.rentalBookId = asIntOr(row.value(QLatin1String("rental_book_id")));
    transaction.title = asText(row.value(QLatin1String("title")));
    // Stored without trimming or a change of case here. The entity's status tests compare exact
    // text, so any normalising added at this point would change their answers.
    transaction.status = asText(row.value(QLatin1String("status")));
    transaction.authorName = asTextOrNull(row.value(QLatin1String("author_name")));
    transaction.coverUrl = rentalCoverUrl(row);
    // Rows without a stake fall back to the book's value: a null stake_amount with a book_value of
    // 500 reads 500, but a stake_amount of 0 is present and is the one read.
    transaction.stakeAmount =
        asDouble(firstPresentRentalValue(row, QLatin1String("stake_amount"), QLatin1String("book_value")));
    transaction.dailyRentalRate = asDouble(row.value(QLatin1String("daily_rental_rate")));
    transaction.renterName = asTextOrNull(row.value(QLatin1String("renter_name")));
    transaction.ownerName = asTextOrNull(row.value(QLatin1String("owner_name")));
    transaction.contactPhone =
        asTextOrNull(firstPresentRentalValue(row, QLatin1String("contact_phone"), QLatin1String("renter_phone")));
    // The key is chosen before the address is resolved, so a blank payment_screenshot_url is not
    // replaced by payment_screenshot.
    transaction.paymentScreenshotUrl = rentalMediaUrl(asText(
        firstPresentRentalValue(row, QLatin1String("payment_screenshot_url"), QLatin1String("payment_screenshot"))));
    transaction.createdAt = asTextOrNull(row.value(QLatin1String("created_at")));
    transaction.refundAmount = asDouble(row.value(QLatin1String("refund_amount")));
    transaction.rentalCost = asDouble(row.value(QLatin1String("rental_cost")));
    transaction.daysRented = asInt(row.value(QLatin1String("days_rented")));
    return transaction;
}

// All six fields are sent even when empty. The phone, message and reference are trimmed, while the
// email and the payment method go out as given. The screenshot's path is not among them, since
// these are only the text fields.
KeyValues RentalRequestModel::toFields(const RentalRequestParams &params)
{
    return {{QStringLiteral("rental_book_id"), QString::number(params.rentalBookId)},
            {QStringLiteral("contact_phone"), params.contactPhone.trimmed()},
            {QStringLiteral("contact_email"), params.contactEmail},
            {QStringLiteral("message"), params.message.trimmed()},
            {QStringLiteral("payment_method"), params.paymentMethod},
            {QStringLiteral("payment_reference"), params.paymentReference.trimmed()}};
}

// Values keep their types here: ids and quantities go in as ints and amounts as doubles, where the
// multipart writer turns them into text.
KeyValues RentalFormModel::toJsonBody(const RentalFormParams &params)
{
    const bool create = params.isCreate();
    KeyValues body{{QStringLiteral("action"), create ? QStringLiteral("create") : QStringLiteral("update")}};
    // isCreate() is false only when an id is set and is at least 1, so the dereference has a
    // value. An id of 0 counts as a create and is not sent.
    if (!create)
        body.append({QStringLiteral("rental_book_id"), *params.rentalBookId});
    body.append({QStringLiteral("title"), params.title.trimmed()});
    // An author id that is not set is left out altogether, as are the edition and the year below,
    // whereas category, condition, language and pickup city keep their key with an empty QVariant.
    if (params.authorId)
        body.append({QStringLiteral("author_id"), *params.authorId});
    body.append({QStringLiteral("author_name"), params.authorName.trimmed()});
    body.append({QStringLiteral("category"), rentalOptionalText(params.category)});
    body.append({QStringLiteral("condition"), rentalOptionalText(params.condition)});
    body.append({QStringLiteral("language"), rentalOptionalText(params.language)});
    body.append({QStringLiteral("book_value"), params.bookValue});
    body.append({QStringLiteral("daily_rental_rate"), params.dailyRentalRate});
    body.append({QStringLiteral("pickup_city"), rentalOptionalText(params.pickupCity)});
    body.append({QStringLiteral("pickup_address"), params.pickupAddress.trimmed()});
    body.append({QStringLiteral("stock_quantity"), params.stockQuantity});
    // Both quantities come from the one stockQuantity, on an update as well as on a create: 3
    // sends 3 under both keys.
    body.append({QStringLiteral("available_quantity"), params.stockQuantity});
    body.append({QStringLiteral("description"), params.description.trimmed()});
    if (params.edition)
        body.append({QStringLiteral("edition"), *params.edition});
    if (params.publicationYear)
        body.append({QStringLiteral("publication_year"), *params.publicationYear});
    return body;
}

// Fills the same keys as the JSON body of a create, but as text. It does not look at isCreate(),
// so the caller must choose this form for new offers only.
KeyValues RentalFormModel::toMultipartFields(const RentalFormParams &params)
{
    // Only a create uploads, so there is no id to send.
    KeyValues fields{{QStringLiteral("action"), QStringLiteral("create")},
                     {QStringLiteral("title"), params.title.trimmed()}};
    if (params.authorId)
        fields.append({QStringLiteral("author_id"), QString::number(*params.authorId)});
    fields.append({QStringLiteral("author_name"), params.authorName.trimmed()});
    // Text fields have no way to say null, so an unset optional is skipped here instead of being
    // sent without a value. A set but empty category is still sent.
    if (params.category)
        fields.append({QStringLiteral("category"), *params.category});
    if (params.condition)
        fields.append({QStringLiteral("condition"), *params.condition});
    if (params.language)
        fields.append({QStringLiteral("language"), *params.language});
    fields.append({QStringLiteral("book_value"), doubleText(params.bookValue)});
    fields.append({QStringLiteral("daily_rental_rate"), doubleText(params.dailyRentalRate)});
    if (params.pickupCity)
        fields.append({QStringLiteral("pickup_city"), *params.pickupCity});
    fields.append({QStringLiteral("pickup_address"), params.pickupAddress.trimmed()});
    fields.append({QStringLiteral("stock_quantity"), QString::number(params.stockQuantity)});
    fields.append({QStringLiteral("available_quantity"), QString::number(params.stockQuantity)});
    fields.append({QStringLiteral("description"), params.description.trimmed()});
    if (params.edition)
        fields.append({QStringLiteral("edition"), QString::number(*params.edition)});
    if (params.publicationYear)
        fields.append({QStringLiteral("publication_year"), QString::number(*params.publicationYear)});
    return fields;
}

} // namespace kiru
