#pragma once

#include <QString>
#include <optional>

#include "core/utils/key_values.h"

namespace kiru {

// The subject whose connected content is asked for: an author, a book
// subject ("subject") or one listing of a source.
struct ConnectedContentHub {
    std::optional<int> authorId;
    std::optional<int> subjectId;
    std::optional<int> bookId;
    std::optional<QString> sourceType;

    bool isAuthorHub() const { return authorId.has_value(); }
    // The hub filter of the web service: `author_id` alone for an author;
    // `subject_id` alone for a subject; else `source_type` ("marketplace"
    // when none) and `source_id` (the subject id, else the book id). An id
    // that is none is left out of the query.
    KeyValues filter() const;

    bool operator==(const ConnectedContentHub &) const = default;
};

} // namespace kiru
