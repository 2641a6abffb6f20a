/*
 * Turns the author book form's load and save events into use case calls and publishes each step as
 * a state. Each handler emits a busy state, awaits its use case, then emits success or failure.
 * Both build their states with next(), so an error or saved id from an earlier step does not carry
 * over.
 */
#include "features/author_books/presentation/states/author_book_form_bloc.h"

#include "features/author_books/domain/usecases/create_or_update_author_book_use_case.h"
#include "features/author_books/domain/usecases/get_author_book_use_case.h"

namespace kiru {

AuthorBookFormBloc::AuthorBookFormBloc(std::shared_ptr<GetAuthorBookUseCase> getBook,
                                       std::shared_ptr<CreateOrUpdateAuthorBookUseCase> save)
    : m_getBook(std::move(getBook)), m_save(std::move(save))
{
}

void AuthorBookFormBloc::handle(AuthorBookFormEvent event)
{
    // The handlers are coroutines and handle() can return while a use case still runs, so both
    // take their event by value.
    std::visit(Overloaded{
                   [this](AuthorBookFormLoadForEditRequested &e) { onLoadForEdit(e); },
                   [this](AuthorBookFormSubmitRequested &e) { onSubmit(std::move(e)); },
               },
               event);
}

AuthorBookFormState AuthorBookFormBloc::next() const
{
    AuthorBookFormState state = this->state();
    state.savedBookId.reset();
    state.errorMessage.reset();
    return state;
}

QCoro::Task<> AuthorBookFormBloc::onLoadForEdit(AuthorBookFormLoadForEditRequested event)
{
    // Kept in the coroutine frame to the end, because the code after co_await still uses this
    // object.
    auto self = keepAlive();
    AuthorBookFormState loading = next();
    loading.loadStatus = AuthorBookFormLoadStatus::loading;
    emit(loading);

    const int bookId = event.bookId;
    const Result<AuthorBookEntity> result = co_await m_getBook->call(bookId);
    // Starts again from the current state rather than from `loading`, so a submit status emitted
    // during the wait is kept.
    AuthorBookFormState done = next();
    if (result.isLeft()) {
        // The book of an earlier load stays in the state when this one fails.
        done.loadStatus = AuthorBookFormLoadStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.loadStatus = AuthorBookFormLoadStatus::ready;
        done.book = result.right();
    }
    emit(done);
}

QCoro::Task<> AuthorBookFormBloc::onSubmit(AuthorBookFormSubmitRequested event)
{
    auto self = keepAlive();
    AuthorBookFormState submitting = next();
    submitting.submitStatus = AuthorBookFormSubmitStatus::submitting;
    emit(submitting);

    const AuthorBookFormParams params = std::move(event.params);
    const Result<int> result = co_await m_save->call(params);
    AuthorBookFormState done = next();
    if (result.isLeft()) {
        done.submitStatus = AuthorBookFormSubmitStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.submitStatus = AuthorBookFormSubmitStatus::success;
        done.savedBookId = result.right();
    }
    emit(done);
}

} // namespace kiru
