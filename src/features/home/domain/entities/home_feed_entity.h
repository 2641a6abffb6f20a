#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/books/domain/entities/book_entity.h"

namespace kiru {

// The teasers of the home page, each built from a record of another area.
// Addresses are absolute; texts are shown as plain text.
struct HomeCategoryEntity {
    QString name;
    std::optional<QString> slug;
    std::optional<int> count;
    std::optional<QString> imageUrl;
    std::optional<QString> color; // a hex colour as the web service sent it
    std::optional<QString> icon;  // a hint for the icon

    bool operator==(const HomeCategoryEntity &) const = default;
};

struct HomeAuthorEntity {
    int authorId = 0;
    QString name;
    std::optional<QString> imageUrl;
    std::optional<int> bookCount;
    std::optional<QString> verificationBadge; // "author" or "bookstore"

    bool operator==(const HomeAuthorEntity &) const = default;
};

struct HomePostTeaserEntity {
    int id = 0;
    QString title;
    std::optional<QString> excerpt;
    std::optional<QString> imageUrl;

    bool operator==(const HomePostTeaserEntity &) const = default;
};

struct HomeEventTeaserEntity {
    int id = 0;
    QString title;
    std::optional<QString> dateLabel;    // "Dec 1"
    std::optional<QString> eventDate;    // as received
    std::optional<QString> eventEndDate; // as received
    std::optional<QString> location;
    std::optional<QString> imageUrl;

    bool operator==(const HomeEventTeaserEntity &) const = default;
};

struct HomeReviewTeaserEntity {
    int id = 0;
    QString text;
    std::optional<double> rating;
    std::optional<QString> reviewerName;
    std::optional<QString> coverUrl;

    bool operator==(const HomeReviewTeaserEntity &) const = default;
};

// A ceremony the platform celebrates: its petals rain over the hero.
struct CeremonyFxEntity {
    QString imageUrl; // never empty
    std::optional<QString> name;

    bool operator==(const CeremonyFxEntity &) const = default;
};

// Everything the home page shows, from one reply of the web service.
struct HomeFeedEntity {
    QString title;
    QString subtitle;
    QList<QList<BookEntity>> slides; // each slide holds at least one book
    QList<BookEntity> featured;      // in random order
    QList<HomeCategoryEntity> categories;
    QList<HomeAuthorEntity> authors;
    QList<HomePostTeaserEntity> posts;
    QList<HomeEventTeaserEntity> events;
    QList<HomeReviewTeaserEntity> reviews;
    int availableBooksCount = 0;
    std::optional<CeremonyFxEntity> ceremony;

    // The search band's hint: "Search 1,230+ books..." or "Search books...".
    QString searchHint() const;

    bool operator==(const HomeFeedEntity &) const = default;
};

} // namespace kiru
