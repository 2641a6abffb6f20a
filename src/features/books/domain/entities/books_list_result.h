#pragma once

#include <QList>

#include "features/books/domain/entities/book_entity.h"

namespace kiru {

// One page of listings and the number of listings that match on all pages.
struct BooksListResult {
    QList<BookEntity> books;
    int total = 0;
};

} // namespace kiru
