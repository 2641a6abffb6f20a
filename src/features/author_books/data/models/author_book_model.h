#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include "features/author_books/domain/entities/author_book_entity.h"

namespace kiru {

// Reads the author's catalogue books from the web service's JSON, field by
// field: unreadable numbers fall back to 0 or none, unknown flags to false.
class AuthorBookModel {
public:
    static AuthorBookEntity fromJson(const QJsonObject &json);
    static AuthorBookOwnerEntity ownerFromJson(const QJsonObject &json);
    // The objects of an `owners` array whose name is not blank; anything but
    // an array gives no owners.
    static QList<AuthorBookOwnerEntity> ownersFromJson(const QJsonValue &value);
    // The catalogue's own flag rule, stricter than the shared lenient reader:
    // a boolean is itself, a number is true unless 0, a text only when it is
    // exactly "1" or "true" in any case (no trimming; "yes" is false), and
    // anything else is false.
    static bool flag(const QJsonValue &value);
};

} // namespace kiru
