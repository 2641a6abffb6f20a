#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One person credited on an author's catalogue book.
struct AuthorBookOwnerEntity {
    int authorId = 0;
    QString name;
    QString role = QStringLiteral("coauthor");

    bool operator==(const AuthorBookOwnerEntity &) const = default;
};

// A book of the signed-in author's own catalogue, as the storefront and the
// new-release pages show it.
struct AuthorBookEntity {
    int bookId = 0;
    std::optional<int> authorId;
    QString bookTitle;
    std::optional<QString> category;
    std::optional<QString> version; // the edition, such as "2nd Edition"
    std::optional<QString> language;
    std::optional<int> publicationYear;
    bool isRare = false;
    double listPrice = 0; // birr; 0 means no price
    bool isNewReleased = false;
    std::optional<QString> coverUrl; // absolute, never blank
    std::optional<QString> authorCredit;
    QList<AuthorBookOwnerEntity> owners;

    bool operator==(const AuthorBookEntity &) const = default;
};

// The author's catalogue as the web service lists it: whether the user is an
// approved author, and the books in the service's order.
struct MyAuthorBooks {
    bool isAuthor = false;
    QList<AuthorBookEntity> items;

    bool operator==(const MyAuthorBooks &) const = default;
};

} // namespace kiru
