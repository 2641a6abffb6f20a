/*
 * Translates between the web service's JSON and the delivery entities, in both directions and
 * without keeping any state. When reading, fromJson takes the members one at a time and gives each
 * element of `books` to bookFromJson. When writing, enquiryBody and paymentProofFields build key
 * lists in a fixed order. The small helpers above them decide how an absent text is read and
 * whether a missing one goes out as an empty text or as JSON null.
 */
#include "features/delivery/data/models/delivery_enquiry_model.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QVariant>
#include <QVariantList>

#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"

namespace kiru {

namespace {

// A text member, or `fallback` when it is absent or null.
QString deliveryText(const QJsonObject &json, QLatin1String key, const QString &fallback = QString())
{
    return asTextOrNull(json.value(key)).value_or(fallback);
}

// A text the body always carries: a null text would be written as JSON null.
QVariant deliveryRequired(const QString &text)
{
    // A default QString is null, while one built from "" is empty but not null, and that
    // difference decides what is written.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

// No value gives an invalid QVariant, which goes out as null; a value goes through
// deliveryRequired. So nullopt becomes null, but an optional holding a null QString becomes "".
QVariant deliveryOptional(const std::optional<QString> &text)
{
    return text ? deliveryRequired(*text) : QVariant();
}

} // namespace

DeliveryEnquiryBookEntity DeliveryEnquiryModel::bookFromJson(const QJsonObject &json)
{
    DeliveryEnquiryBookEntity book;
    book.bookTitle = deliveryText(json, QLatin1String("book_title"));
    book.authorName = deliveryText(json, QLatin1String("author_name"));
    // The id and the price go into optionals, so a typed book without an author id stays apart
    // from one whose id is 0.
    book.authorId = asInt(json.value(QLatin1String("author_id")));
    book.quotedPrice = asDouble(json.value(QLatin1String("quoted_price")));
    // The assignment replaces the entity's own initialiser, so the default has to be given again
    // here; otherwise a missing member would leave a null text.
    book.availability = deliveryText(json, QLatin1String("availability"), QStringLiteral("available"));
    return book;
}

// Members assigned through deliveryText end up as a plain text, with a default where the entity
// has one. Those assigned through asTextOrNull stay optional, so callers can tell "not known yet"
// from an empty text. A missing enquiry id becomes 0.
DeliveryEnquiryEntity DeliveryEnquiryModel::fromJson(const QJsonObject &json)
{
    DeliveryEnquiryEntity enquiry;
    enquiry.enquiryId = asIntOr(json.value(QLatin1String("enquiry_id")), 0);
    enquiry.contactName = deliveryText(json, QLatin1String("contact_name"));
    enquiry.contactPhone = deliveryText(json, QLatin1String("contact_phone"));
    enquiry.contactEmail = deliveryText(json, QLatin1String("contact_email"));
    enquiry.destinationType = deliveryText(json, QLatin1String("destination_type"), QStringLiteral("local"));
    enquiry.country = asTextOrNull(json.value(QLatin1String("country")));
    enquiry.city = deliveryText(json, QLatin1String("city"));
    enquiry.addressLine = deliveryText(json, QLatin1String("address_line"));
    enquiry.postalCode = asTextOrNull(json.value(QLatin1String("postal_code")));
    enquiry.notes = asTextOrNull(json.value(QLatin1String("notes")));
    enquiry.status = deliveryText(json, QLatin1String("status"), QStringLiteral("pending"));
    enquiry.quotedPrice = asDouble(json.value(QLatin1String("quoted_price")));
    enquiry.shippingFee = asDouble(json.value(QLatin1String("shipping_fee")));
    enquiry.currency = deliveryText(json, QLatin1String("currency"), QStringLiteral("ETB"));
    enquiry.estimatedDeliveryDate = asTextOrNull(json.value(QLatin1String("estimated_delivery_date")));
    enquiry.carrierName = asTextOrNull(json.value(QLatin1String("carrier_name")));
    enquiry.trackingNumber = asTextOrNull(json.value(QLatin1String("tracking_number")));
    enquiry.requesterNote = asTextOrNull(json.value(QLatin1String("requester_note")));
    enquiry.createdAt = deliveryText(json, QLatin1String("created_at"));
    // Absent or null is no books; anything but an array of objects fails.
    const QJsonArray books = objectList(json, QLatin1String("books"));
    enquiry.books.reserve(books.size());
    for (const auto &book : books)
        enquiry.books.append(bookFromJson(book.toObject()));
    return enquiry;
}

// Of each book only title, author name and author id are sent; quotedPrice and availability are
// the staff's findings and stay out of the request.
KeyValues DeliveryEnquiryModel::enquiryBody(const SubmitDeliveryEnquiryParams &params)
{
    QVariantList books;
    books.reserve(params.books.size());
    for (const DeliveryEnquiryBookEntity &book : params.books) {
        const KeyValues row{{QStringLiteral("book_title"), deliveryRequired(book.bookTitle)},
                            {QStringLiteral("author_name"), deliveryRequired(book.authorName)},
                            {QStringLiteral("author_id"), book.authorId ? QVariant(*book.authorId) : QVariant()}};
        // The row stays a KeyValues inside the variant to keep its key order. A QVariantMap would
        // sort by key and put author_id before book_title.
        books.append(QVariant::fromValue(row));
    }
    return {{QStringLiteral("contact_name"), deliveryRequired(params.contactName)},
            {QStringLiteral("contact_phone"), deliveryRequired(params.contactPhone)},
            {QStringLiteral("contact_email"), deliveryRequired(params.contactEmail)},
            {QStringLiteral("destination_type"), deliveryRequired(params.destinationType)},
            {QStringLiteral("country"), deliveryOptional(params.country)},
            {QStringLiteral("city"), deliveryRequired(params.city)},
            {QStringLiteral("address_line"), deliveryRequired(params.addressLine)},
            {QStringLiteral("postal_code"), deliveryOptional(params.postalCode)},
            {QStringLiteral("notes"), deliveryOptional(params.notes)},
            {QStringLiteral("books"), books}};
}

// All values are texts, the id included: enquiry 42 is sent as "42". Empty notes are still sent,
// as "". The screenshotPath of the params is not among the fields, so the caller has to attach
// that file itself.
KeyValues DeliveryEnquiryModel::paymentProofFields(const SubmitDeliveryPaymentProofParams &params)
{
    return {{QStringLiteral("action"), QStringLiteral("submit_payment_proof")},
            {QStringLiteral("enquiry_id"), QString::number(params.enquiryId)},
            {QStringLiteral("payment_method"), deliveryRequired(params.method)},
            {QStringLiteral("payment_reference"), deliveryRequired(params.reference)},
            {QStringLiteral("user_notes"), deliveryRequired(params.notes)}};
}

} // namespace kiru
