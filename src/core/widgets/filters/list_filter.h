#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kiru {

// The orders a list can be sorted in.
enum class ListSortOption { newest, priceLowHigh, priceHighLow, titleAz, mostLiked, mostCommented };

// The label the filter sheet shows for an order ("Newest first", ...).
QString listSortLabel(ListSortOption option);
QList<ListSortOption> allListSortOptions();

// The search query and every criterion a list page may offer. A new value
// replaces the old one whenever anything changes; nothing of it is stored.
struct ListFilter {
    QString query;
    std::optional<QString> category;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    QString city;
    std::optional<QString> language;
    bool rare = false;
    std::optional<QString> condition;
    std::optional<QString> status;
    std::optional<int> minRating;
    ListSortOption sort = ListSortOption::newest;
    bool isFreeOnly = false;
    bool isOnlineOnly = false;
    bool hasMyBid = false;
    bool hasTicket = false;
    bool hasImage = false;
    std::optional<int> minLikes;
    std::optional<int> minComments;
    std::optional<QString> endsWithin; // "24 hours", "3 days", "1 week" or "1 month"

    // How many criteria are set (the query never counts; a price range
    // counts once). At most 17.
    int activeCount() const;
    bool isActive() const { return activeCount() > 0; }
    ListFilter withQuery(const QString &text) const;

    bool operator==(const ListFilter &) const = default;
};

// What a page tells the matcher about one item besides its searchable texts.
struct ListItemFacts {
    std::optional<QString> category;
    std::optional<double> price;
    std::optional<QString> city;
    std::optional<QString> language;
    bool isRare = false;
    std::optional<QString> condition;
    std::optional<QString> status;
    std::optional<int> rating;
    bool isFree = false;
    bool isOnline = false;
    bool hasBid = false;
    std::optional<QString> imageUrl;
    std::optional<int> likesCount;
    std::optional<int> commentsCount;
    std::optional<QString> endDate;
};

// Whether an item passes a filter. `texts` are the item's searchable texts
// (null strings count as absent); the query matches only through them. The
// criteria are checked in a fixed order and the first failure decides.
bool listFilterMatches(const ListFilter &filter, const QStringList &texts, const ListItemFacts &facts = {},
                       const QDateTime &now = QDateTime::currentDateTime());

// The latest end date that "ends within" allows, from now; none for a text
// other than the four known ones.
std::optional<QDateTime> endsWithinDeadline(const QString &window, const QDateTime &now);

// An ISO 8601 date or date and time (a space may stand for the "T"); local
// time when no zone is given. Invalid when it is not a date.
QDateTime parseListDate(const QString &text);

} // namespace kiru
