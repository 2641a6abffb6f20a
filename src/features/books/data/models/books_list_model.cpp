/*
 * Turns a page of models into the domain's page, dropping the members outside `book` and keeping
 * the order.
 */
#include "features/books/data/models/books_list_model.h"

namespace kiru {

BooksListResult BooksListModel::toEntity() &&
{
    BooksListResult result;
    result.total = total;
    result.books.reserve(books.size());
    for (BookModel &model : books)
        result.books.append(std::move(model.book));
    return result;
}

} // namespace kiru
