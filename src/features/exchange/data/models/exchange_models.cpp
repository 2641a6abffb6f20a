/*
 * Maps swap JSON to entities, and new swaps to request JSON. Reading goes from a list or a detail
 * down to the single item or match through shared helpers that pass over null values. Writing has
 * two paths built on the same head and matches: createBody gives the whole body as ordered keys,
 * while writeCreateBody sends the text to a device and splices the photos in between head and
 * matches. A failed write or photo read ends the streaming and leaves partial text in the device,
 * which must then not be sent.
 */
#include "features/exchange/data/models/exchange_models.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QVariant>
#include <QVariantList>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"
#include "core/utils/value_text.h"

namespace kiru {

namespace {

// The first of the keys whose value is not null, as trimmed text.
std::optional<QString> firstExchangeText(const QJsonObject &json, std::initializer_list<QLatin1String> keys)
{
    for (const QLatin1String key : keys) {
        if (std::optional<QString> text = asTextOrNull(json.value(key)))
            return text->trimmed();
    }
    return std::nullopt;
}

std::optional<QString> exchangeText(const QJsonObject &json, QLatin1String key)
{
    return asTextOrNull(json.value(key));
}

bool isBlankExchangeText(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

std::optional<QString> ExchangeModels::coverFromItem(const QJsonObject &json)
{
    for (const QLatin1String key :
         {QLatin1String("primary_image"), QLatin1String("image_url"), QLatin1String("cover_image"),
          QLatin1String("cover_image_url"), QLatin1String("cover_url")}) {
        const std::optional<QString> path = asTextOrNull(json.value(key));
        if (!path)
            continue;
        if (path->trimmed().isEmpty())
            return std::nullopt;
        return resolveMediaUrl(*path);
    }
    return std::nullopt;
}

bool ExchangeModels::isFlexibleFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // Text does not count, so "1" reads as false, and so does the number 2.
    return value.isDouble() && value.toDouble() == 1;
}

ExchangeListItemEntity ExchangeModels::listItemFromJson(const QJsonObject &json)
{
    ExchangeListItemEntity item;
    item.exchangeId = asIntOr(json.value(QLatin1String("exchange_id")));
    const QString title =
        firstExchangeText(json, {QLatin1String("title"), QLatin1String("book_title")}).value_or(QString());
    // One check covers both cases: no title key had a value, or the first that had one was blank
    // after trimming.
    item.title = title.isEmpty() ? QStringLiteral("Untitled") : title;
    item.authorName = exchangeText(json, QLatin1String("author_name"));
    item.category = exchangeText(json, QLatin1String("category"));
    item.locationCity = exchangeText(json, QLatin1String("location_city"));
    item.coverUrl = coverFromItem(json);
    item.status = exchangeText(json, QLatin1String("status"));
    item.verificationBadge = asVerificationBadge(json);
    return item;
}

QList<ExchangeListItemEntity> ExchangeModels::listFromJson(const QJsonValue &rows)
{
    QList<ExchangeListItemEntity> items;
    if (!rows.isArray())
        return items;
    const QJsonArray array = rows.toArray();
    items.reserve(array.size());
    for (const QJsonValue row : array) {
        // Entries that are not objects are dropped, so the result can be shorter than the array.
        if (row.isObject())
            items.append(listItemFromJson(row.toObject()));
    }
    return items;
}

ExchangeMatchEntity ExchangeModels::matchFromJson(const QJsonObject &json)
{
    ExchangeMatchEntity match;
    const QString title =
        firstExchangeText(json, {QLatin1String("title"), QLatin1String("wanted_title"), QLatin1String("book_title")})
            .value_or(QString());
    match.wantedTitle = title.isEmpty() ? QStringLiteral("Any book") : title;
    match.wantedAuthorName = exchangeText(json, QLatin1String("wanted_author_name"));
    match.wantedCategory = exchangeText(json, QLatin1String("wanted_category"));
    match.isFlexible = isFlexibleFlag(json.value(QLatin1String("is_flexible")));
    match.notes = exchangeText(json, QLatin1String("notes"));
    return match;
}

ExchangeDetailEntity ExchangeModels::detailFromJson(const QJsonObject &json, bool isOwner)
{
    ExchangeDetailEntity detail;
    detail.exchangeId = asIntOr(json.value(QLatin1String("exchange_id")));
    detail.title = asText(json.value(QLatin1String("title"))).trimmed();
    detail.authorName = exchangeText(json, QLatin1String("author_name"));
    detail.category = exchangeText(json, QLatin1String("category"));
    detail.condition = exchangeText(json, QLatin1String("condition"));
    detail.locationCity = exchangeText(json, QLatin1String("location_city"));
    detail.locationArea = exchangeText(json, QLatin1String("location_area"));
    detail.language = exchangeText(json, QLatin1String("language"));
    detail.description = exchangeText(json, QLatin1String("description"));
    detail.coverUrl = coverFromItem(json);
    const QJsonValue matches = json.value(QLatin1String("matches"));
    if (matches.isArray()) {
        for (const QJsonValue match : matches.toArray()) {
            if (match.isObject())
                detail.matches.append(matchFromJson(match.toObject()));
        }
    }
    detail.isOwner = isOwner;
    return detail;
}

// Optional keys without a value are left out rather than sent as null, while the title and the
// flag go out even when empty or false. The blank test trims only to decide; the text itself is
// sent as entered.
KeyValues ExchangeModels::matchBody(const CreateExchangeMatchParams &match)
{
    KeyValues body;
    body.append({QStringLiteral("wanted_title"), match.wantedTitle});
    if (!isBlankExchangeText(match.wantedAuthorName))
        body.append({QStringLiteral("wanted_author_name"), *match.wantedAuthorName});
    if (match.wantedCategory && !match.wantedCategory->isEmpty())
        body.append({QStringLiteral("wanted_category"), *match.wantedCategory});
    body.append({QStringLiteral("is_flexible"), match.isFlexible});
    if (!isBlankExchangeText(match.notes))
        body.append({QStringLiteral("notes"), *match.notes});
    return body;
}

namespace {

// A multiple of 3: the Base64 of the pieces, joined, is that of the whole.
constexpr qint64 kExchangePhotoPieceBytes = qint64{3} * 64 * 1024;

// The keys of a new swap before its photos.
KeyValues createBodyHead(const CreateExchangeParams &params)
{
    // The order of these appends is the order of the keys in the JSON. The title and the other
    // unconditional keys keep the object from ever being empty, which writeCreateBody relies on
    // when it puts a comma after the last of them.
    KeyValues body;
    body.append({QStringLiteral("title"), params.title});
    if (params.authorId)
        body.append({QStringLiteral("author_id"), *params.authorId});
    body.append({QStringLiteral("author_name"), params.authorName});
    body.append({QStringLiteral("category"), params.category});
    body.append({QStringLiteral("condition"), params.condition});
    body.append({QStringLiteral("location_city"), params.locationCity});
    body.append({QStringLiteral("location_area"), params.locationArea});
    body.append({QStringLiteral("language"), params.language});
    body.append({QStringLiteral("description"), params.description});
    if (params.edition)
        body.append({QStringLiteral("edition"), *params.edition});
    if (params.publicationYear)
        body.append({QStringLiteral("publication_year"), *params.publicationYear});
    return body;
}

QVariantList createBodyMatches(const CreateExchangeParams &params)
{
    QVariantList matches;
    matches.reserve(params.matches.size());
    // Each match stays a KeyValues inside the variant so that its keys keep their order; a
    // QVariantMap would sort them.
    for (const CreateExchangeMatchParams &match : params.matches)
        matches.append(QVariant::fromValue(ExchangeModels::matchBody(match)));
    return matches;
}

// A short write counts as a failure just like the -1 of an error, so callers go on only when the
// device took all the bytes.
bool writeExchangeBytes(QIODevice &out, const QByteArray &bytes)
{
    return out.write(bytes) == bytes.size();
}

} // namespace

KeyValues ExchangeModels::createBody(const CreateExchangeParams &params)
{
    KeyValues body = createBodyHead(params);
    // Without images the key is left out altogether, not sent as an empty list.
    if (!params.imagesBase64.isEmpty())
        body.append({QStringLiteral("images_base64"), QVariant(params.imagesBase64)});
    body.append({QStringLiteral("matches"), createBodyMatches(params)});
    return body;
}

std::optional<QString> ExchangeModels::writeCreateBody(const CreateExchangeParams &params, QIODevice &out)
{
    const QString notWritten = QStringLiteral("Could not prepare the photos for sending.");
    // With no photo to stream, the whole text is built at once; going through createBody also
    // keeps `images_base64` out when there are no images at all.
    if (params.photos.isEmpty())
        return writeExchangeBytes(out, writeOrderedJson(createBody(params))) ? std::nullopt : std::optional(notWritten);
    // The head is written as a complete object and then reopened: {"title":"Emma"} would become
    // {"title":"Emma","images_base64":[ and stay open until the last write below.
    QByteArray head = writeOrderedJson(createBodyHead(params));
    head.chop(1); // the closing brace: the photos and matches follow
    if (!writeExchangeBytes(out, head + ",\"images_base64\":["))
        return notWritten;
    // Shared by both loops, so the comma also falls right where the two lists meet: one URL and
    // one photo give ["url","data:..."].
    bool first = true;
    for (const QString &url : params.imagesBase64) {
        if (!writeExchangeBytes(out, (first ? QByteArray() : QByteArrayLiteral(",")) + writeJsonValue(url)))
            return notWritten;
        first = false;
    }
    for (const CreateExchangePhoto &photo : params.photos) {
        // The quotes are written by hand because the value between them arrives in pieces. Base64
        // has no character that JSON must escape, so the pieces can go out raw, whereas the
        // ready-made URLs above pass through writeJsonValue.
        if (!writeExchangeBytes(out, first ? QByteArrayLiteral("\"") : QByteArrayLiteral(",\"")))
            return notWritten;
        first = false;
        if (!writePhotoDataUrl(photo, out))
            return QStringLiteral("Could not read the photo %1. Pick it again or remove it.")
                .arg(QFileInfo(photo.path).fileName());
        if (!writeExchangeBytes(out, QByteArrayLiteral("\"")))
            return notWritten;
    }
    // Closes the image list, adds the matches as createBody would, and puts back the brace that
    // was chopped off the head.
    if (!writeExchangeBytes(out, "],\"matches\":" + writeJsonValue(createBodyMatches(params)) + '}'))
        return notWritten;
    return std::nullopt;
}

bool ExchangeModels::writePhotoDataUrl(const CreateExchangePhoto &photo, QIODevice &out)
{
    if (!writeExchangeBytes(out, "data:image/" + photo.type.toLatin1() + ";base64,"))
        return false;
    // Bytes already in memory win over the path; the file is opened only when there are none.
    if (!photo.bytes.isEmpty())
        return writeExchangeBytes(out, photo.bytes.toBase64());
    QFile file(photo.path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray piece;
    bool any = false;
    for (;;) {
        // Asks only for what the piece still lacks, so it fills to exactly 196608 bytes and never
        // beyond.
        const QByteArray more = file.read(kExchangePhotoPieceBytes - piece.size());
        if (more.isEmpty())
            break;
        piece.append(more);
        if (piece.size() < kExchangePhotoPieceBytes)
            continue; // a short read: the piece is filled first
        // A full piece of 196608 bytes becomes 262144 characters with no "=" at its end; padding
        // in the middle would spoil the joined text.
        if (!writeExchangeBytes(out, piece.toBase64()))
            return false;
        piece.clear();
        any = true;
    }
    // read() gives an empty array at the end of the file and on an error alike, so the error is
    // told apart only here. `any` does the same for an empty file and one of an exact multiple:
    // 196608 bytes leave `piece` empty too, but with `any` set.
    if (file.error() != QFileDevice::NoError || (!any && piece.isEmpty()))
        return false;
    // Only this last piece may have a length that needs padding: a file of 200000 bytes leaves
    // 3392, whose Base64 ends in one "=".
    return piece.isEmpty() || writeExchangeBytes(out, piece.toBase64());
}

} // namespace kiru
