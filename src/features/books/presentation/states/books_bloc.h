#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/books/domain/entities/books_query.h"
#include "features/books/presentation/states/books_state.h"

namespace kiru {

class AppLocalStorage;
class GetBooksUseCase;

// The listing search of the book list: criteria, paging and the seed that
// keeps one search's random order stable across its pages.
//
// Latest request wins: every load or search starts a new generation, and an
// answer (first page or further page) of an older generation is dropped, so
// it can never be appended to the new list.
class BooksBloc : public Bloc<BooksEvent, BooksState> {
public:
    BooksBloc(std::shared_ptr<GetBooksUseCase> getBooks, std::shared_ptr<AppLocalStorage> storage);

    // The request for one page of the given criteria (public for the tests).
    static BooksQuery queryFor(const BooksCriteria &criteria, int page, int seed);

protected:
    void handle(BooksEvent event) override;

private:
    QCoro::Task<> onLoad(BooksLoadRequested event);
    QCoro::Task<> onSearch(BooksSearchChanged event);
    QCoro::Task<> onLoadMore();
    // Stores the text, then emits the loading state of a first page and
    // folds its answer; shared by load and search.
    QCoro::Task<> loadFirstPage(int generation, BooksCriteria criteria);
    BooksState next() const;

    std::shared_ptr<GetBooksUseCase> m_getBooks;
    std::shared_ptr<AppLocalStorage> m_storage;
    int m_generation = 0;
};

} // namespace kiru
