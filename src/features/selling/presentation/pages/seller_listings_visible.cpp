#include "features/selling/presentation/pages/seller_listings_visible.h"

#include "core/utils/json_parse.h"

namespace kiru {

SellerListingsVisible::SellerListingsVisible(QList<SellerListingEntity> items) : m_items(std::move(items))
{
    m_texts.reserve(m_items.size());
    for (const SellerListingEntity &listing : std::as_const(m_items)) {
        // The web service sends the titles HTML-escaped ("Crime &amp; ...").
        const QString title = decodeHtmlEntities(listing.title);
        QStringList texts{title};
        if (listing.authorName)
            texts.append(*listing.authorName);
        m_texts.append(texts, title);
    }
}

QList<SellerListingEntity> SellerListingsVisible::visible(const ListFilter &filter) const
{
    // The A-Z order is the only one a listing carries what it needs for.
    return ListSearchTexts::pick(m_items, m_texts.kept(filter, [this](qsizetype i) {
        ListItemFacts facts;
        facts.status = m_items.at(i).status;
        return facts;
    }));
}

} // namespace kiru
