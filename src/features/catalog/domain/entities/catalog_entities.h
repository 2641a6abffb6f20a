#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "features/catalog/domain/entities/catalog_item_entity.h"

namespace kiru {

// One row of the author directory.
struct AuthorListItemEntity {
    int authorId = 0;
    QString name;
    int bookCount = 0;
    std::optional<QString> verifiedBadge;
    std::optional<QString> about;
    std::optional<QString> profileImageUrl;

    static AuthorListItemEntity fromJson(const QJsonObject &row);
    bool operator==(const AuthorListItemEntity &) const = default;
};

// One author's page: the author's facts and catalogue books.
struct AuthorDetailEntity {
    QString name;
    int bookCount = 0;
    QList<CatalogItemEntity> books;
    std::optional<QString> verifiedBadge;
    std::optional<QString> about;
    std::optional<QString> profileImageUrl;

    // `author` is the reply's author map (empty when it had none).
    static AuthorDetailEntity fromJson(const QJsonObject &author, QList<CatalogItemEntity> books);
    bool operator==(const AuthorDetailEntity &) const = default;
};

// One book agreed between a seller and a buyer.
struct DealEntity {
    int dealId = 0;
    QString status;
    int bookId = 0;
    QString bookTitle;
    std::optional<QString> sellerName;
    std::optional<QString> buyerName;

    static DealEntity fromJson(const QJsonObject &row);
    bool operator==(const DealEntity &) const = default;
};

// One new release, as its page shows it.
struct NewReleasedEntity {
    QString title;
    std::optional<QString> authorCredit;
    std::optional<double> price;
    std::optional<QString> description;
    std::optional<QString> coverUrl;
    std::optional<int> authorBookId;
    bool isOwner = false;

    static NewReleasedEntity fromJson(const QJsonObject &item);
    bool operator==(const NewReleasedEntity &) const = default;
};

// The delivery details of an order for a signed copy of a new release.
struct NewReleaseOrderParams {
    int newReleasedId = 0;
    QString deliveryName;
    QString deliveryPhone;
    QString deliveryCity;
    QString deliveryAddress;
    QString deliveryEmail;       // may be empty
    QString specialInstructions; // may be empty

    bool operator==(const NewReleaseOrderParams &) const = default;
};

// A book a buyer wants: what, at which most, where and for how long.
struct BuyerRequestParams {
    QString title;
    QString authorName;
    QString category;
    double maxPrice = 0;
    QString locationCity;
    QString locationArea; // may be empty
    QString conditionPreference;
    int expiresDays = 30;
    QString language;
    QString description; // may be empty
    bool isNegotiable = true;

    bool operator==(const BuyerRequestParams &) const = default;
};

// The cover of a catalogue row: the first of its cover keys that is not
// null, as an absolute address; none when that value is blank.
std::optional<QString> catalogCoverUrl(const QJsonObject &row);
// A reply row as a catalogue record, with its cover resolved into `coverUrl`.
CatalogItemEntity parseCatalogItem(const QJsonObject &row);
// The objects of a reply list, in order; anything but a list is no rows, and
// elements that are not objects are skipped.
QList<QJsonObject> catalogRowList(const QJsonValue &value);

} // namespace kiru
