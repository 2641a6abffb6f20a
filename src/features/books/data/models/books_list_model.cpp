#include "features/books/data/models/books_list_model.h"

namespace kiru {

BooksListResult BooksListModel::toEntity() const
{
    BooksListResult result;
    result.total = total;
    result.books.reserve(books.size());
    for (const BookModel &model : books)
        result.books.append(model.toEntity());
    return result;
}

} // namespace kiru
