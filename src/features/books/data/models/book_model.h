#pragma once

#include <QJsonObject>

#include "features/books/domain/entities/book_entity.h"

namespace kiru {

// A listing as the web service sends it: everything the marketplace shows
// (`book`) plus a few members that no view reads. `fromJson` never fails on a
// missing or oddly typed member; each falls back to its default.
struct BookModel {
    BookEntity book;
    std::optional<QString> version;
    std::optional<QString> sellerEmail;
    bool isFeatured = false;
    bool contactVisible = false;
    bool isEmailVerified = false;
    std::optional<QString> createdAt;

    static BookModel fromJson(const QJsonObject &json);
    BookEntity toEntity() const { return book; }
};

} // namespace kiru
