/*
 * Loads the signed-in author's books through the shared ListHolder, which is given the use case
 * call and a function that copies the answer into the state.
 */
#include "features/author_books/presentation/states/my_author_books_bloc.h"

#include "features/author_books/domain/usecases/get_my_author_books_use_case.h"

namespace kiru {

MyAuthorBooksBloc::MyAuthorBooksBloc(std::shared_ptr<GetMyAuthorBooksUseCase> getBooks)
    : ListHolder({MyAuthorBooksStatus::loading, MyAuthorBooksStatus::success, MyAuthorBooksStatus::failure}),
      m_getBooks(std::move(getBooks))
{
}

void MyAuthorBooksBloc::handle(MyAuthorBooksLoadRequested event)
{
    // The first lambda holds its own pointer to the use case, so it does not depend on this
    // object.
    load(
        event.quiet, [getBooks = m_getBooks] { return getBooks->call(); },
        [](MyAuthorBooksState &shown, const MyAuthorBooks &books) {
            shown.items = books.items;
            shown.isAuthor = books.isAuthor;
        });
}

} // namespace kiru
