#include "core/lookups/author_catalog_book_entity.h"

#include <QStringList>

#include "core/utils/media_url.h"

namespace kiru {

QString AuthorCatalogBookEntity::metaLine() const
{
    QStringList parts;
    for (const std::optional<QString> &part : {category, language, version}) {
        if (!part)
            continue;
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

std::optional<QString> AuthorCatalogBookEntity::coverUrl() const
{
    if (!coverPath)
        return std::nullopt;
    const QString path = coverPath->trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return resolveMediaUrl(path);
}

} // namespace kiru
