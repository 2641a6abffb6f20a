#pragma once

#include <QList>

#include "features/books/data/models/book_model.h"
#include "features/books/domain/entities/books_list_result.h"

namespace kiru {

// One page of the listing search as the data source reads it.
struct BooksListModel {
    QList<BookModel> books;
    int total = 0;

    // Moves the records out instead of copying them: a page is read once.
    BooksListResult toEntity() &&;
};

} // namespace kiru
