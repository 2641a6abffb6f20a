/*
 * Works out, once in the constructor, the facts by which each catalogue row is searched, filtered
 * and sorted. A later filter is answered from those facts alone, as row indexes rather than items.
 */
#include "features/catalog/presentation/pages/catalog_visible_rows.h"

#include "core/widgets/catalog/catalog_item_readers.h"

namespace kiru {

CatalogVisibleRows::CatalogVisibleRows(const QList<CatalogItemEntity> &items, const PriceReader &price)
{
    m_rows.reserve(items.size());
    // The index kept with each row is its position in `items`, so the result of `visible` must be
    // read against that same list.
    for (int i = 0; i < items.size(); ++i) {
        const CatalogItemEntity &item = items.at(i);
        const QString title = catalogItemTitle(item.raw);
        ListItemFacts facts;
        facts.category = item.category();
        facts.price = price ? price(item) : priceOf(item);
        facts.city = item.city();
        facts.language = item.language();
        facts.isRare = item.isRare();
        facts.condition = item.conditionPreference();
        facts.status = item.status();
        // Null strings count as absent texts for the matcher.
        m_rows.append(listRowFacts(i, title,
                                   {title, catalogItemSubtitle(item.raw), item.authorName().value_or(QString()),
                                    item.category().value_or(QString())},
                                   std::move(facts)));
    }
}

std::optional<double> CatalogVisibleRows::priceOf(const CatalogItemEntity &item)
{
    // A row with no price but a max_price of 300 is filtered and sorted as 300.
    const QJsonValue price = item.price();
    return catalogNumber(price.isNull() ? item.maxPrice() : price);
}

QList<int> CatalogVisibleRows::visible(const ListFilter &filter) const
{
    return visibleListRows(m_rows, filter);
}

} // namespace kiru
