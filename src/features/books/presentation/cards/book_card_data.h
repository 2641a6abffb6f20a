#pragma once

#include "core/widgets/catalog/catalog_book_card.h"
#include "features/books/domain/entities/book_entity.h"

namespace kiru {

// What the marketplace's grid card shows for a listing: title, author
// (marked when the credit is a translator's), city, cover, category badge,
// price and the seller's verification mark. Other features' grids of
// listings (the home page) show the same card through it.
CatalogCardData bookCardData(const BookEntity &book);

} // namespace kiru
