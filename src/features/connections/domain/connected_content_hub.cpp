/*
 * Turns a hub's optional ids into the query that selects its connected content, with an author
 * taking precedence over a subject and a subject over a listing.
 */
#include "features/connections/domain/connected_content_hub.h"

namespace kiru {

namespace {

// A missing id becomes an invalid QVariant, not "0" or an empty string.
QVariant idValue(std::optional<int> id)
{
    return id ? QVariant(QString::number(*id)) : QVariant();
}

} // namespace

KeyValues ConnectedContentHub::filter() const
{
    if (authorId)
        return {{QStringLiteral("author_id"), idValue(authorId)}};
    if (sourceType == QLatin1String("subject"))
        return {{QStringLiteral("subject_id"), idValue(subjectId)}};
    // With `bookId` 7 and nothing else set, this gives `source_type` "marketplace" and `source_id`
    // "7".
    return {{QStringLiteral("source_type"), sourceType.value_or(QStringLiteral("marketplace"))},
            {QStringLiteral("source_id"), idValue(subjectId ? subjectId : bookId)}};
}

} // namespace kiru
