#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/widgets/filters/list_filter.h"
#include "core/widgets/filters/list_visible_rows.h"
#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

// What the search, the filter sheet and the sort read of the offers of the
// rentals list, worked out once per load.
class RentalVisibleItems {
public:
    RentalVisibleItems() = default;
    explicit RentalVisibleItems(const QList<RentalListItemEntity> &items);

    // The indexes of the offers the filter lets through, in the order its
    // sort asks for (the service's order for "newest"). Search texts are
    // the title, the author and the category; the facts are the category,
    // the daily rate and the city.
    QList<int> visible(const ListFilter &filter) const { return visibleListRows(m_rows, filter); }
    int size() const { return int(m_rows.size()); }

private:
    QList<ListRowFacts> m_rows;
};

// The price a card shows: "ETB 15/day" (the rate without decimals), or
// "Rent" when there is no rate to show.
QString rentalCardPrice(const std::optional<double> &dailyRate);

} // namespace kiru
