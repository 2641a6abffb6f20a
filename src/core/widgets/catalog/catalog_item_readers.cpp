/*
 * Reads a catalogue row's title, subtitle and cover address through one shared lookup over a list
 * of keys, then cleans up or resolves the text found.
 */
#include "core/widgets/catalog/catalog_item_readers.h"

#include <initializer_list>

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

namespace {

// The text of the first present key, or an empty text when none is.
QString firstPresent(const QJsonObject &row, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = row.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            return asText(value);
    }
    return {};
}

} // namespace

QString catalogItemTitle(const QJsonObject &row)
{
    // Decoding first lets the trim remove spaces written as entities. A row with an empty `title`
    // and a filled `name` still reads "Untitled", as the lookup stops at `title`.
    const QString title = decodeHtmlEntities(firstPresent(row, {"title", "book_title", "name"})).trimmed();
    return title.isEmpty() ? QStringLiteral("Untitled") : title;
}

QString catalogItemSubtitle(const QJsonObject &row)
{
    return decodeHtmlEntities(firstPresent(row, {"author_credit", "author_name", "buyer_name", "narrator"})).trimmed();
}

QString catalogItemCoverUrl(const QJsonObject &row)
{
    return resolveMediaUrl(firstPresent(
        row, {"primary_image", "image_url", "cover_image", "cover_image_url", "cover_url", "cover_image_raw"}));
}

} // namespace kiru
