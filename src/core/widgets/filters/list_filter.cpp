/*
 * Decides whether a list item passes a filter, and counts how many criteria are set.
 * listFilterMatches compares a ListFilter with the item's texts and facts and stops at the first
 * criterion that fails; an unset criterion lets the item through. A missing fact is treated in two
 * ways: text criteria such as category, city or status reject the item, while numeric and date
 * criteria let it pass. Sorting is not done here, as this code only supplies the orders and their
 * labels.
 */
#include "core/widgets/filters/list_filter.h"

#include <algorithm>

#include "core/utils/server_dates.h"

namespace kiru {

namespace {

// Equality of texts: absent counts as "", both sides trimmed and lower-cased.
bool textEquals(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return a.value_or(QString()).trimmed().toLower() == b.value_or(QString()).trimmed().toLower();
}

// A present but empty text counts as unset. Counting and matching both use this test, so an empty
// category neither adds to the count nor hides items.
bool isSet(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// False when either side is missing, so an item without a price is kept. The bound is inclusive: a
// price of 100 passes a minimum of 100.
bool belowMinimum(const std::optional<double> &value, const std::optional<double> &minimum)
{
    return minimum && value && *value < *minimum;
}

} // namespace

// The filter sheet turns a chosen label back into its order by comparing texts, so no two orders
// may share a label.
QString listSortLabel(ListSortOption option)
{
    switch (option) {
    case ListSortOption::newest:
        return QStringLiteral("Newest first");
    case ListSortOption::priceLowHigh:
        return QStringLiteral("Price: low to high");
    case ListSortOption::priceHighLow:
        return QStringLiteral("Price: high to low");
    case ListSortOption::titleAz:
        return QStringLiteral("Title: A\u2013Z");
    case ListSortOption::mostLiked:
        return QStringLiteral("Most liked");
    case ListSortOption::mostCommented:
        return QStringLiteral("Most commented");
    }
    return {};
}

// A new order has to be added here by hand as well, or the filter sheet will read its label back
// as newest.
QList<ListSortOption> allListSortOptions()
{
    return {ListSortOption::newest,  ListSortOption::priceLowHigh, ListSortOption::priceHighLow,
            ListSortOption::titleAz, ListSortOption::mostLiked,    ListSortOption::mostCommented};
}

int ListFilter::activeCount() const
{
    int count = 0;
    count += isSet(category);
    // Each condition adds 0 or 1, so a range counts once. With a minimum of 100, a maximum of 500,
    // a city of blanks and the order titleAz, the result is 1 + 0 + 1 = 2.
    count += (minPrice || maxPrice);
    count += !city.trimmed().isEmpty();
    count += isSet(language);
    count += rare;
    count += isSet(condition);
    count += isSet(status);
    count += minRating.has_value();
    count += sort != ListSortOption::newest;
    count += isFreeOnly;
    count += isOnlineOnly;
    count += hasMyBid;
    count += hasTicket;
    count += hasImage;
    count += minLikes.has_value();
    count += minComments.has_value();
    count += endsWithin.has_value();
    return count;
}

ListFilter ListFilter::withQuery(const QString &text) const
{
    ListFilter copy = *this;
    copy.query = text;
    return copy;
}

// The windows are fixed spans in seconds, so "1 month" is 30 days (2592000) whatever the calendar
// month. The texts must match the sheet's entries exactly; for any other text the matcher skips
// the date check.
std::optional<QDateTime> endsWithinDeadline(const QString &window, const QDateTime &now)
{
    if (window == QLatin1String("24 hours"))
        return now.addSecs(86400);
    if (window == QLatin1String("3 days"))
        return now.addSecs(259200);
    if (window == QLatin1String("1 week"))
        return now.addSecs(604800);
    if (window == QLatin1String("1 month"))
        return now.addSecs(2592000);
    return std::nullopt;
}

QDateTime parseListDate(const QString &text)
{
    return parseServerDateTime(text);
}

bool listFilterMatches(const ListFilter &filter, const QStringList &texts, const ListItemFacts &facts,
                       const QDateTime &now)
{
    const QString query = filter.query.trimmed().toLower();
    if (!query.isEmpty()) {
        // The query is matched as one piece inside a single text: "dune saga" finds "The Dune
        // Saga" but not "Saga of Dune".
        const bool found = std::any_of(texts.begin(), texts.end(), [&query](const QString &text) {
            return !text.isNull() && text.toLower().contains(query);
        });
        if (!found)
            return false;
    }
    if (isSet(filter.category) && !textEquals(facts.category, filter.category))
        return false;
    if (belowMinimum(facts.price, filter.minPrice))
        return false;
    if (filter.maxPrice && facts.price && *facts.price > *filter.maxPrice)
        return false;
    const QString city = filter.city.trimmed();
    // City is a partial match, so "addis" finds "Addis Ababa", unlike the other text criteria,
    // which compare whole texts.
    if (!city.isEmpty() && (!facts.city || !facts.city->toLower().contains(city.toLower())))
        return false;
    if (isSet(filter.language) && !textEquals(facts.language, filter.language))
        return false;
    if (filter.rare && !facts.isRare)
        return false;
    if (isSet(filter.condition) && !textEquals(facts.condition, filter.condition))
        return false;
    if (isSet(filter.status) && !textEquals(facts.status, filter.status))
        return false;
    if (filter.minRating && facts.rating && *facts.rating < *filter.minRating)
        return false;
    if (filter.isFreeOnly && !facts.isFree)
        return false;
    if (filter.isOnlineOnly && !facts.isOnline)
        return false;
    if (filter.hasMyBid && !facts.hasBid)
        return false;
    if (filter.hasImage && (!facts.imageUrl || facts.imageUrl->isEmpty()))
        return false;
    if (filter.minLikes && facts.likesCount && *facts.likesCount < *filter.minLikes)
        return false;
    if (filter.minComments && facts.commentsCount && *facts.commentsCount < *filter.minComments)
        return false;
    // An unreadable end date or unknown window does not reject the item. With "3 days" from noon
    // on 1 May, an end at noon on 4 May still passes and one second later fails.
    if (filter.endsWithin && facts.endDate) {
        const std::optional<QDateTime> deadline = endsWithinDeadline(*filter.endsWithin, now);
        const QDateTime end = parseListDate(*facts.endDate);
        if (deadline && end.isValid() && end > *deadline)
            return false;
    }
    return true;
}

} // namespace kiru
