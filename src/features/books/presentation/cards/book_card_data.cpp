/*
 * Maps a listing to the grid card's fields, copying optional values as they are so that absent
 * ones stay absent.
 */
#include "features/books/presentation/cards/book_card_data.h"

#include "core/utils/text_format.h"

namespace kiru {

CatalogCardData bookCardData(const BookEntity &book)
{
    CatalogCardData data;
    data.title = book.title;
    // Without this check a translator's credit with no name would show the prefix alone.
    if (book.authorName && !book.authorName->isEmpty())
        data.subtitle = book.authorIsTranslator ? BookEntity::translatorPrefix() + *book.authorName : *book.authorName;
    data.meta = book.locationCity;
    data.imageUrl = book.coverUrl;
    data.badge = book.category;
    data.price = formatPriceDisplay(book.price, book.isNegotiable);
    data.verifiedKind = book.verificationBadge;
    return data;
}

} // namespace kiru
