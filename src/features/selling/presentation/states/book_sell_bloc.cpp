/*
 * Runs the sell form's two requests, loading a listing for editing and saving one, and reports
 * progress as states. Each coroutine emits a busy state, awaits its use case, then emits either a
 * failure with its message or the result. Every state is built by withStatus from the current one,
 * so a loaded editBook stays in place through a later save or failure.
 */
#include "features/selling/presentation/states/book_sell_bloc.h"

#include "features/books/domain/usecases/get_book_details_use_case.h"
#include "features/selling/domain/usecases/create_or_update_listing_use_case.h"

namespace kiru {

BookSellBloc::BookSellBloc(std::shared_ptr<GetBookDetailsUseCase> getBookDetails,
                           std::shared_ptr<CreateOrUpdateListingUseCase> createOrUpdate)
    : m_getBookDetails(std::move(getBookDetails)), m_createOrUpdate(std::move(createOrUpdate))
{
}

void BookSellBloc::handle(BookSellEvent event)
{
    // The coroutines take their event by value, because `event` ends with this call while they may
    // still be waiting for an answer.
    std::visit(Overloaded{
                   [this](BookSellLoadForEditRequested &e) { onLoadForEdit(e); },
                   [this](BookSellSubmitRequested &e) { onSubmit(std::move(e)); },
               },
               event);
}

// The current state with a new status; the message goes, as with every
// state that reports no failure.
BookSellState BookSellBloc::withStatus(BookSellStatus status) const
{
    BookSellState next = state();
    next.status = status;
    next.errorMessage.reset();
    return next;
}

void BookSellBloc::emitFailure(const QString &message)
{
    BookSellState failed = withStatus(BookSellStatus::Failure);
    failed.errorMessage = message;
    emit(failed);
}

QCoro::Task<> BookSellBloc::onLoadForEdit(BookSellLoadForEditRequested event)
{
    // Kept in the coroutine until it ends, since the code after co_await still uses the bloc's
    // members.
    auto self = keepAlive();
    emit(withStatus(BookSellStatus::Loading));
    const int bookId = event.bookId;
    const Result<BookEntity> result = co_await m_getBookDetails->call(bookId);
    if (result.isLeft()) {
        emitFailure(result.left().message);
        co_return;
    }
    // A finished load goes back to Initial, not Success, which only a save reports.
    BookSellState loaded = withStatus(BookSellStatus::Initial);
    loaded.editBook = result.right();
    emit(loaded);
}

QCoro::Task<> BookSellBloc::onSubmit(BookSellSubmitRequested event)
{
    auto self = keepAlive();
    emit(withStatus(BookSellStatus::Saving));
    const SellBookParams params = std::move(event.params);
    const Result<int> result = co_await m_createOrUpdate->call(params);
    if (result.isLeft()) {
        emitFailure(result.left().message);
        co_return;
    }
    BookSellState saved = withStatus(BookSellStatus::Success);
    saved.savedBookId = result.right();
    emit(saved);
}

} // namespace kiru
