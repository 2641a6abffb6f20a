#pragma once

#include <functional>

#include "core/widgets/catalog/catalog_book_card.h"
#include "features/books/domain/entities/book_entity.h"

namespace kiru {

// The grid card of one listing: title, author (marked when the credit is a
// translator's), city, cover, category badge, price and the seller's
// verification mark.
class BookCardWidget : public CatalogBookCard {
    Q_OBJECT
public:
    BookCardWidget(const BookEntity &book, std::function<void()> onTap, QWidget *parent = nullptr);

    // What a card shows for a listing; grids bind recycled cards with it.
    static CatalogCardData cardData(const BookEntity &book);
};

} // namespace kiru
