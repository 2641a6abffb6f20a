#pragma once

#include <QString>
#include <optional>

namespace kiru {

// One catalogue book of an author, offered to prefill a listing form.
struct AuthorCatalogBookEntity {
    std::optional<int> bookId;
    std::optional<int> authorBookId;
    QString title;
    std::optional<QString> category;
    std::optional<QString> language;
    std::optional<QString> version;
    std::optional<QString> publicationYear;
    std::optional<QString> publicationDate;
    std::optional<QString> coverPath;

    // Category, language and version that are set, joined with " · ".
    QString metaLine() const;
    // The cover as an absolute address, or nothing without a cover path.
    std::optional<QString> coverUrl() const;
};

} // namespace kiru
