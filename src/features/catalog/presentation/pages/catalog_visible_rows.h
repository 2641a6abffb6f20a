#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/widgets/filters/list_filter.h"
#include "core/widgets/filters/list_visible_rows.h"
#include "features/catalog/domain/entities/catalog_item_entity.h"

namespace kiru {

// What the search, the filter sheet and the sort read of the rows of a
// catalogue list, worked out once per load so that every keystroke only
// compares texts.
class CatalogVisibleRows {
public:
    using PriceReader = std::function<std::optional<double>(const CatalogItemEntity &item)>;

    CatalogVisibleRows() = default;
    // `price` reads the number a row is filtered and sorted by (`priceOf`
    // when not set).
    explicit CatalogVisibleRows(const QList<CatalogItemEntity> &items, const PriceReader &price = {});

    // The indexes of the rows the filter lets through, in the order its sort
    // asks for (the web service's order for "newest").
    QList<int> visible(const ListFilter &filter) const;
    int size() const { return int(m_rows.size()); }

    // The number a row is priced and sorted by: `price` (else
    // `presale_price`), else `max_price`.
    static std::optional<double> priceOf(const CatalogItemEntity &item);

private:
    QList<ListRowFacts> m_rows;
};

} // namespace kiru
