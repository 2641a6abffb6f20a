#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/books/presentation/states/book_detail_state.h"

namespace kiru {

class ExpressInterestUseCase;
class GetBookDetailsUseCase;
class GetBooksUseCase;
class GetTopReviewsForBookUseCase;

// One listing with the seller's other listings, its top reviews and the
// state of an expression of interest. Events are handled as they arrive; the answer of a
// load that a newer load has replaced is dropped.
class BookDetailBloc : public Bloc<BookDetailEvent, BookDetailState> {
public:
    BookDetailBloc(std::shared_ptr<ExpressInterestUseCase> expressInterest,
                   std::shared_ptr<GetBookDetailsUseCase> getBookDetails, std::shared_ptr<GetBooksUseCase> getBooks,
                   std::shared_ptr<GetTopReviewsForBookUseCase> getTopReviews);

protected:
    void handle(BookDetailEvent event) override;

private:
    QCoro::Task<> onLoad(BookDetailLoadRequested event);
    QCoro::Task<> onExpressInterest(BookDetailExpressInterestRequested event);
    QCoro::Task<> onRelated(BookDetailRelatedLoadRequested event);
    QCoro::Task<> onTopReviews(BookDetailTopReviewsLoadRequested event);
    // The current state as the base of the next one; its error message is
    // cleared, as by every emit that does not report a failure.
    BookDetailState next() const;

    std::shared_ptr<ExpressInterestUseCase> m_expressInterest;
    std::shared_ptr<GetBookDetailsUseCase> m_getBookDetails;
    std::shared_ptr<GetBooksUseCase> m_getBooks;
    std::shared_ptr<GetTopReviewsForBookUseCase> m_getTopReviews;
    int m_loadGeneration = 0;
};

} // namespace kiru
