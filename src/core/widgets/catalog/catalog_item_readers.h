#pragma once

#include <QJsonObject>
#include <QString>

namespace kiru {

// Readers of a catalogue row as the web service sends it. Each takes the
// first key of a fixed list whose value is present (not absent, not null);
// an empty text counts as present and stops the search.

// `title`, `book_title`, `name`; entities decoded, trimmed; "Untitled" when
// nothing is left.
QString catalogItemTitle(const QJsonObject &row);
// `author_credit`, `author_name`, `buyer_name`, `narrator`; entities decoded,
// trimmed; "" when none is present.
QString catalogItemSubtitle(const QJsonObject &row);
// `primary_image`, `image_url`, `cover_image`, `cover_image_url`, `cover_url`,
// `cover_image_raw`, as an absolute address; empty when there is none.
QString catalogItemCoverUrl(const QJsonObject &row);

} // namespace kiru
