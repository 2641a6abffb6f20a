#pragma once

#include <QList>
#include <QString>

#include "core/widgets/filters/list_search_texts.h"
#include "features/selling/domain/entities/seller_listing_entity.h"

namespace kiru {

// A seller's loaded listings, read once per load for the search and order
// that "My listings" runs at every keystroke: each listing's title (its
// HTML entities decoded) and author, lower-cased. Decoding the titles at
// every keystroke, and twice per comparison of the A-Z order, cost 10-14 ms
// a keystroke for a bookstore's 2,000 listings.
class SellerListingsVisible {
public:
    SellerListingsVisible() = default;
    explicit SellerListingsVisible(QList<SellerListingEntity> items);

    const QList<SellerListingEntity> &items() const { return m_items; }
    // The listings a filter lets through, in the order it asks for: the
    // search matches the title or the author; the status chip the status.
    QList<SellerListingEntity> visible(const ListFilter &filter) const;

private:
    QList<SellerListingEntity> m_items;
    ListSearchTexts m_texts;
};

} // namespace kiru
