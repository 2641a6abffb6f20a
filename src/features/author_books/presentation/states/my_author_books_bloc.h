#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/author_books/presentation/states/my_author_books_state.h"

namespace kiru {

class GetMyAuthorBooksUseCase;

// The author's own catalogue. A reload keeps the last books and the author
// flag in the state until the answer replaces them.
class MyAuthorBooksBloc : public ListHolder<MyAuthorBooksLoadRequested, MyAuthorBooksState> {
public:
    explicit MyAuthorBooksBloc(std::shared_ptr<GetMyAuthorBooksUseCase> getBooks);

protected:
    void handle(MyAuthorBooksLoadRequested event) override;

private:
    std::shared_ptr<GetMyAuthorBooksUseCase> m_getBooks;
};

} // namespace kiru
