/*
 * Reads one listing out of the web service's JSON into a BookModel. Most texts go through HTML
 * entity decoding, while the phone, e-mail, status and creation time skip it; numbers and flags go
 * through the shared parse helpers. The photos and the cover are worked out together, because the
 * cover can come from the photos and may also be added to them.
 */
#include "features/books/data/models/book_model.h"

#include <QJsonArray>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

std::optional<QString> decoded(const QJsonObject &json, QLatin1String key)
{
    return decodeHtmlEntitiesOrNull(asTextOrNull(json.value(key)));
}

// No entity decoding here: a phone, an e-mail or a status code is data, and a run of characters
// that looks like an entity has to stay as it is.
std::optional<QString> plain(const QJsonObject &json, QLatin1String key)
{
    return asTextOrNull(json.value(key));
}

// An empty text counts as present; what is ruled out is a missing member (undefined) and a JSON
// null. A blank value therefore wins over its fallback in both callers.
bool isPresent(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// A photo of the `images` array: a path text, or an object with
// `image_path` (else `thumbnail_path`).
QString imagePathOf(const QJsonValue &element)
{
    if (element.isString())
        return element.toString();
    // A number, a flag, null or a nested array gives an empty path, and readImages skips the photo
    // if that resolves to an empty address.
    if (!element.isObject())
        return {};
    const QJsonObject object = element.toObject();
    const QJsonValue path = object.value(QLatin1String("image_path"));
    // The thumbnail stands in for a missing or null `image_path`, not for a blank one.
    return asText(isPresent(path) ? path : object.value(QLatin1String("thumbnail_path")));
}

// The photos are read first, since the cover falls back to the first of them. With photos a, b and
// a `primary_image` c the list ends as c, a, b; with `primary_image` b it stays a, b, so the cover
// need not come first. Photos repeated in the array stay repeated.
void readImages(const QJsonObject &json, BookEntity &book)
{
    const QJsonValue images = json.value(QLatin1String("images"));
    if (images.isArray()) {
        const QJsonArray array = images.toArray();
        // One place more than the array holds, for a cover that may be prepended.
        book.images.reserve(array.size() + 1);
        for (const QJsonValue &element : array) {
            const QString url = resolveMediaUrl(imagePathOf(element));
            if (!url.isEmpty())
                book.images.append(url);
        }
    }

    // The first cover member that is present wins, even when it is blank.
    std::optional<QString> candidate;
    for (const QLatin1String key :
         {QLatin1String("primary_image"), QLatin1String("cover_url"), QLatin1String("image_url")}) {
        const QJsonValue value = json.value(key);
        if (isPresent(value)) {
            candidate = asText(value);
            break;
        }
    }
    if (!candidate && !book.images.isEmpty())
        candidate = book.images.first();
    if (!candidate)
        return;
    // A candidate taken from the photos is resolved already, so resolveMediaUrl must give such an
    // address back unchanged; otherwise the check below would miss it and list the same photo
    // twice.
    const QString cover = resolveMediaUrl(*candidate);
    // A cover member that is present but resolves to nothing leaves `coverUrl` unset, even when
    // photos were read.
    if (cover.isEmpty())
        return;
    book.coverUrl = cover;
    if (!book.images.contains(cover))
        book.images.prepend(cover);
}

} // namespace

BookModel BookModel::fromJson(const QJsonObject &json)
{
    BookModel model;
    // A reference into the model, so whatever is written through it, by readImages too, is
    // returned with the model.
    BookEntity &book = model.book;
    book.bookId = asIntOr(json.value(QLatin1String("book_id")));
    book.title = decodeHtmlEntities(asText(json.value(QLatin1String("title"))));
    book.price = asDoubleOr(json.value(QLatin1String("price")));
    book.authorId = asInt(json.value(QLatin1String("author_id")));
    book.authorName = decoded(json, QLatin1String("author_name"));
    book.category = decoded(json, QLatin1String("category"));
    book.language = decoded(json, QLatin1String("language"));
    book.publicationYear = asInt(json.value(QLatin1String("publication_year")));
    book.edition = decoded(json, QLatin1String("edition"));
    model.version = decoded(json, QLatin1String("version"));
    readImages(json, book);
    book.description = decoded(json, QLatin1String("description"));
    book.sellerId = asInt(json.value(QLatin1String("seller_id")));
    book.sellerName = decoded(json, QLatin1String("seller_name"));
    book.sellerPhone = plain(json, QLatin1String("seller_phone"));
    model.sellerEmail = plain(json, QLatin1String("seller_email"));
    book.sellerCity = decoded(json, QLatin1String("seller_city"));
    book.sellerAddress = decoded(json, QLatin1String("seller_address"));
    book.locationCity = decoded(json, QLatin1String("location_city"));
    book.locationArea = decoded(json, QLatin1String("location_area"));
    book.condition = decoded(json, QLatin1String("condition"));
    book.isNegotiable = asBool(json.value(QLatin1String("is_negotiable")));
    book.status = plain(json, QLatin1String("status"));
    book.isRare = asBool(json.value(QLatin1String("is_rare")));
    model.isFeatured = asBool(json.value(QLatin1String("is_featured")));
    model.contactVisible = asBool(json.value(QLatin1String("contact_visible")));
    model.isEmailVerified = asBool(json.value(QLatin1String("is_email_verified")));
    book.isPhoneVerified = asBool(json.value(QLatin1String("is_phone_verified")));
    book.verificationBadge = asVerificationBadge(json);
    book.isVerifiedBookstore = asBool(json.value(QLatin1String("is_verified_bookstore")));
    book.authorIsTranslator = asBool(json.value(QLatin1String("author_is_translator")));
    model.createdAt = plain(json, QLatin1String("created_at"));
    return model;
}

} // namespace kiru
