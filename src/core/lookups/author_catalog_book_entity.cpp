/*
 * Derives display values from a catalogue book's optional fields.
 */
#include "core/lookups/author_catalog_book_entity.h"

#include <QStringList>

#include "core/utils/media_url.h"
#include "core/utils/text_format.h"

namespace kiru {

QString AuthorCatalogBookEntity::metaLine() const
{
    return joinFilledParts({category, language, version});
}

std::optional<QString> AuthorCatalogBookEntity::coverUrl() const
{
    if (!coverPath)
        return std::nullopt;
    // A path of nothing but spaces counts as missing, so resolveMediaUrl() gets trimmed, non-empty
    // text.
    const QString path = coverPath->trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return resolveMediaUrl(path);
}

} // namespace kiru
