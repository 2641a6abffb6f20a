#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One row of a community list: a seller of the bulk-sellers list or a
// donation record of the donations list (each kind uses its own fields).
struct CommunityListItemEntity {
    std::optional<int> id;
    std::optional<int> userId;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> imageUrl; // absolute
    std::optional<QString> status;
    std::optional<int> numberOfBooks;
    std::optional<QString> donorCity;
    QString bookDetails;
    std::optional<int> bookCount;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<QString> city;
    std::optional<int> rank;
    std::optional<QString> verificationBadge; // "author" or "bookstore"
    bool isVerifiedBookstore = false;

    bool operator==(const CommunityListItemEntity &) const = default;
};

// One list as loaded, with its introduction and totals when the service
// gives them.
struct CommunityListFeedEntity {
    QList<CommunityListItemEntity> items;
    std::optional<QString> message;
    std::optional<int> totalSellers;
    std::optional<int> totalBooks;

    bool operator==(const CommunityListFeedEntity &) const = default;
};

// The list types the service publishes.
inline QString bulkSellersListType()
{
    return QStringLiteral("bulk_sellers");
}
inline QString donateBooksListType()
{
    return QStringLiteral("donate_books");
}

} // namespace kiru
