/*
 * Loads one listing and, once it has arrived, adds the events that fetch the seller's other
 * listings and the top reviews. Each coroutine emits a loading state, awaits its use case and then
 * builds the outcome on the state current at that moment. A generation counter, raised by each
 * listing load, ties the two follow-up loads to the listing they were started for.
 */
#include "features/books/presentation/states/book_detail_bloc.h"

#include "features/books/domain/usecases/express_interest_use_case.h"
#include "features/books/domain/usecases/get_book_details_use_case.h"
#include "features/books/domain/usecases/get_books_use_case.h"
#include "features/reviews/domain/usecases/get_top_reviews_for_book_use_case.h"

namespace kiru {

BookDetailBloc::BookDetailBloc(std::shared_ptr<ExpressInterestUseCase> expressInterest,
                               std::shared_ptr<GetBookDetailsUseCase> getBookDetails,
                               std::shared_ptr<GetBooksUseCase> getBooks,
                               std::shared_ptr<GetTopReviewsForBookUseCase> getTopReviews)
    : m_expressInterest(std::move(expressInterest)), m_getBookDetails(std::move(getBookDetails)),
      m_getBooks(std::move(getBooks)), m_getTopReviews(std::move(getTopReviews))
{
}

void BookDetailBloc::handle(BookDetailEvent event)
{
    // The returned tasks are not awaited: each handler runs to its first suspension, then control
    // comes back here, so several can be in flight at once. They take their event by value because
    // this variant is gone by the time they resume.
    std::visit(Overloaded{
                   [this](BookDetailLoadRequested &e) { onLoad(e); },
                   [this](BookDetailExpressInterestRequested &e) { onExpressInterest(std::move(e)); },
                   [this](BookDetailRelatedLoadRequested &e) { onRelated(e); },
                   [this](BookDetailTopReviewsLoadRequested &e) { onTopReviews(std::move(e)); },
               },
               event);
}

BookDetailState BookDetailBloc::next() const
{
    // Taken afresh after each wait, since another handler may have emitted meanwhile; reusing the
    // copy from before the wait would undo its changes.
    BookDetailState copy = state();
    copy.errorMessage.reset();
    return copy;
}

QCoro::Task<> BookDetailBloc::onLoad(BookDetailLoadRequested event)
{
    auto self = keepAlive();
    // From here on, answers still on their way for the previous listing load and its follow-ups no
    // longer match and are dropped.
    const int generation = ++m_loadGeneration;
    BookDetailState loading = next();
    loading.status = BooksStatus::Loading;
    loading.interestStatus = InterestStatus::Idle;
    loading.interestMessage.reset();
    // Both loading flags are reset with their lists, because a follow-up that has been overtaken
    // returns without clearing its own flag.
    loading.relatedBooks.clear();
    loading.relatedLoading = false;
    loading.topReviews.clear();
    loading.topReviewsLoading = false;
    emit(loading);

    const Result<BookEntity> result = co_await m_getBookDetails->call(event.bookId);
    if (generation != m_loadGeneration || isClosed())
        co_return;
    BookDetailState done = next();
    if (result.isLeft()) {
        done.status = BooksStatus::Failure;
        done.errorMessage = result.left().message;
        emit(done);
        co_return;
    }
    const BookEntity &book = result.right();
    done.status = BooksStatus::Success;
    done.book = book;
    emit(done);
    // Added only after the listing itself was emitted, so it shows without waiting for the extras.
    // A missing or non-positive seller id skips the related load and leaves that list empty.
    if (book.sellerId && *book.sellerId > 0)
        add(BookDetailRelatedLoadRequested{*book.sellerId, book.bookId});
    add(BookDetailTopReviewsLoadRequested{book.bookId, book.title, book.authorName});
}

// Failed top reviews show as none, without a message.
QCoro::Task<> BookDetailBloc::onTopReviews(BookDetailTopReviewsLoadRequested event)
{
    auto self = keepAlive();
    // Read, not raised: the reviews and the related listings load side by side without cancelling
    // each other.
    const int generation = m_loadGeneration;
    BookDetailState loading = next();
    loading.topReviewsLoading = true;
    emit(loading);

    const Result<QList<ReviewEntity>> result =
        co_await m_getTopReviews->call(std::move(event.authorName), event.bookId, std::move(event.title));
    if (generation != m_loadGeneration)
        co_return;
    BookDetailState done = next();
    done.topReviewsLoading = false;
    done.topReviews = result.isLeft() ? QList<ReviewEntity>{} : result.right();
    emit(done);
}

QCoro::Task<> BookDetailBloc::onRelated(BookDetailRelatedLoadRequested event)
{
    auto self = keepAlive();
    const int generation = m_loadGeneration;
    BookDetailState loading = next();
    loading.relatedLoading = true;
    emit(loading);

    BooksQuery query;
    query.page = 1;
    query.sellerId = event.sellerId;
    query.excludeId = event.bookId;
    const Result<BooksListResult> result = co_await m_getBooks->call(query);
    if (generation != m_loadGeneration)
        co_return;
    BookDetailState done = next();
    done.relatedLoading = false;
    // A failed load looks the same as a seller without other listings.
    done.relatedBooks = result.isLeft() ? QList<BookEntity>{} : result.right().books;
    emit(done);
}

QCoro::Task<> BookDetailBloc::onExpressInterest(BookDetailExpressInterestRequested event)
{
    auto self = keepAlive();
    BookDetailState sending = next();
    sending.interestStatus = InterestStatus::Loading;
    sending.interestMessage.reset();
    emit(sending);

    const Result<QString> result = co_await m_expressInterest->call(event.params);
    BookDetailState done = next();
    done.interestStatus = result.isLeft() ? InterestStatus::Failure : InterestStatus::Success;
    // One field carries either outcome's text; interestStatus tells which it is.
    done.interestMessage = result.isLeft() ? result.left().message : result.right();
    emit(done);
}

} // namespace kiru
