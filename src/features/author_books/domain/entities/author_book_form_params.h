#pragma once

#include <QString>
#include <optional>

namespace kiru {

// What one save of the author book form sends.
struct AuthorBookFormParams {
    std::optional<int> bookId; // the book to update; none or below 1: a new book
    QString bookTitle;
    QString category;
    std::optional<QString> version; // the loaded book's edition, sent back unchanged
    QString language;
    std::optional<int> publicationYear;
    bool isRare = false;
    bool isNewReleased = false;
    double listPrice = 0; // birr; 0 means no price
    // A newly picked cover to upload; none or empty keeps the current one.
    std::optional<QString> imagePath;

    bool isUpdate() const { return bookId && *bookId >= 1; }

    bool operator==(const AuthorBookFormParams &) const = default;
};

} // namespace kiru
