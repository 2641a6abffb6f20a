/*
 * Reduces the loaded offers to the texts and facts that searching, filtering and sorting need, and
 * words the daily price for a card.
 */
#include "features/rentals/presentation/pages/rental_visible_items.h"

#include <QStringList>

#include "core/utils/json_parse.h"

namespace kiru {

RentalVisibleItems::RentalVisibleItems(const QList<RentalListItemEntity> &items)
{
    m_rows.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const RentalListItemEntity &item = items.at(i);
        ListItemFacts facts;
        facts.category = item.category;
        facts.price = item.dailyRentalRate;
        facts.city = item.city;
        // Null strings count as absent texts for the matcher.
        m_rows.append(listRowFacts(i, item.title,
                                   {item.title, item.authorName.value_or(QString()), item.category.value_or(QString())},
                                   std::move(facts)));
    }
}

// "Rent" covers both a missing rate and one for which exactWholeNumber gives no value.
QString rentalCardPrice(const std::optional<double> &dailyRate)
{
    const std::optional<qint64> whole = dailyRate ? exactWholeNumber(*dailyRate) : std::nullopt;
    if (!whole)
        return QStringLiteral("Rent");
    return QStringLiteral("ETB ") + QString::number(*whole) + QStringLiteral("/day");
}

} // namespace kiru
