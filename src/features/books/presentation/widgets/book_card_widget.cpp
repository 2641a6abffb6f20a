/*
 * Turns a listing into card data and sets it once, at construction. The mapping is static, so a
 * grid can fill an existing card the same way.
 */
#include "features/books/presentation/widgets/book_card_widget.h"

#include "features/books/presentation/cards/book_card_data.h"

namespace kiru {

BookCardWidget::BookCardWidget(const BookEntity &book, std::function<void()> onTap, QWidget *parent)
    : CatalogBookCard(parent)
{
    setData(cardData(book));
    setOnTap(std::move(onTap));
}

CatalogCardData BookCardWidget::cardData(const BookEntity &book)
{
    return bookCardData(book);
}

} // namespace kiru

#include "moc_book_card_widget.cpp"
