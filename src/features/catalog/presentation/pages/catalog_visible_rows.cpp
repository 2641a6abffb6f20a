#include "features/catalog/presentation/pages/catalog_visible_rows.h"

#include <QDateTime>
#include <algorithm>

#include "core/widgets/catalog/catalog_item_readers.h"
#include "core/widgets/filters/list_sort.h"

namespace kiru {

CatalogVisibleRows::CatalogVisibleRows(const QList<CatalogItemEntity> &items)
{
    m_rows.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const CatalogItemEntity &item = items.at(i);
        Row row;
        row.index = i;
        row.title = catalogItemTitle(item.raw);
        row.titleKey = row.title.toLower();
        // Null strings count as absent texts for the matcher.
        row.texts = {row.title, catalogItemSubtitle(item.raw), item.authorName().value_or(QString()),
                     item.category().value_or(QString())};
        row.facts.category = item.category();
        row.facts.price = priceOf(item);
        row.facts.city = item.city();
        row.facts.language = item.language();
        row.facts.isRare = item.isRare();
        row.facts.condition = item.conditionPreference();
        row.facts.status = item.status();
        m_rows.append(std::move(row));
    }
}

std::optional<double> CatalogVisibleRows::priceOf(const CatalogItemEntity &item)
{
    const QJsonValue price = item.price();
    return catalogNumber(price.isNull() ? item.maxPrice() : price);
}

QList<int> CatalogVisibleRows::visible(const ListFilter &filter) const
{
    // One clock reading for the whole pass (no criterion of these lists
    // reads it, and it is not free).
    const QDateTime now = QDateTime::currentDateTime();
    // The rows themselves are heavy to move: sorting works on pointers.
    QList<const Row *> kept;
    for (const Row &row : m_rows) {
        if (listFilterMatches(filter, row.texts, row.facts, now))
            kept.append(&row);
    }
    if (filter.sort == ListSortOption::titleAz) {
        // The order applyListSort gives, with each title lower-cased once per
        // load instead of twice per comparison.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Row *a, const Row *b) { return a->titleKey < b->titleKey; });
    } else {
        ListSortAccessors<const Row *> read;
        read.titleOf = [](const Row *row) { return std::optional<QString>(row->title); };
        read.priceOf = [](const Row *row) { return row->facts.price; };
        kept = applyListSort(kept, filter.sort, read);
    }
    QList<int> indexes;
    indexes.reserve(kept.size());
    for (const Row *row : kept)
        indexes.append(row->index);
    return indexes;
}

} // namespace kiru
