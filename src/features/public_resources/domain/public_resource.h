#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "core/utils/key_values.h"

namespace kiru {

// A link of a resource to an author or to a book (its subject).
struct PublicResourceLink {
    int id = 0;
    QString name;
    bool isAuthor = false;

    // The links of a reply's `authors` or `books` list: objects with an id
    // above 0 and a name, in the list's order; anything else is skipped.
    static QList<PublicResourceLink> parse(const QJsonValue &value, bool isAuthor);
    // "/authors/<id>" or "/book-community/subject/<id>".
    QString location() const;

    bool operator==(const PublicResourceLink &) const = default;
};

// One free community video with where it comes from and what it is about.
struct PublicResource {
    int resourceId = 0;
    QString title;
    QString youtubeVideoId;
    QString description;
    QString resourceType;
    QString language;
    QString recordedAt;
    QString thumbnailUrl;
    std::optional<int> organizationId;
    QString organizationName;
    std::optional<int> venueId;
    QString venueName;
    QString city;
    QList<PublicResourceLink> authors;
    QList<PublicResourceLink> books;

    static PublicResource fromJson(const QJsonObject &json);
    // Exactly eleven letters, digits, "_" or "-", nothing around them.
    bool hasValidVideoId() const;
    // Organisation, venue and city, the non-blank ones joined by " · ".
    QString sourceLabel() const;

    bool operator==(const PublicResource &) const = default;
};

// Whether a text is a video id the video site can have.
bool isValidVideoId(const QString &id);

// What a resource list is narrowed to.
struct PublicResourceFilter {
    std::optional<int> bookId;
    std::optional<int> authorId;
    std::optional<int> organizationId;
    std::optional<int> venueId;
    std::optional<int> subjectId;
    std::optional<QString> sourceType;
    std::optional<int> sourceId;
    QString search;

    // The request's narrowing parameters in the web service's order: ids
    // above 0, the source as a pair or not at all, the trimmed search when
    // not empty.
    KeyValues query() const;
    // "/resources" with `query` as its query: the identity of a list.
    QString location() const;
    PublicResourceFilter withSearch(const QString &text) const;

    bool operator==(const PublicResourceFilter &) const = default;
};

// A venue or an organisation that publishes resources.
struct PublicResourceProfile {
    int id = 0;
    QString name;
    QString type;
    QString description;
    QString channelUrl;
    QString city;
    QString address;
    QString logoUrl;
    QString googleMapsLink;
    std::optional<int> parentVenueId;
    QString parentName;
    bool isVenue = false;

    static PublicResourceProfile fromJson(const QJsonObject &json, bool isVenue);
    // The list of its own resources.
    PublicResourceFilter filter() const;
    // "/resources/venues/<id>" or "/resources/organizations/<id>".
    QString location() const;
    // The type code with blanks for its underscores ("youth_club" reads
    // "youth club").
    QString typeLabel() const;

    bool operator==(const PublicResourceProfile &) const = default;
};

// One page of a resource list.
struct PublicResourcePage {
    QList<PublicResource> items;
    bool enabled = false;
    int page = 0;
    bool hasMore = false;

    bool operator==(const PublicResourcePage &) const = default;
};

} // namespace kiru
