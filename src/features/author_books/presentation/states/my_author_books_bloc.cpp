#include "features/author_books/presentation/states/my_author_books_bloc.h"

#include "core/state/settled_reload.h"
#include "features/author_books/domain/usecases/get_my_author_books_use_case.h"

namespace kiru {

MyAuthorBooksBloc::MyAuthorBooksBloc(std::shared_ptr<GetMyAuthorBooksUseCase> getBooks)
    : m_getBooks(std::move(getBooks))
{
}

void MyAuthorBooksBloc::handle(MyAuthorBooksLoadRequested event)
{
    onLoad(event.quiet);
}

QCoro::Task<> MyAuthorBooksBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == MyAuthorBooksStatus::success)) {
        MyAuthorBooksState loading = state();
        loading.status = MyAuthorBooksStatus::loading;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<MyAuthorBooks> result = co_await m_getBooks->call();
    MyAuthorBooksState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == MyAuthorBooksStatus::success,
        [](MyAuthorBooksState &shown, const MyAuthorBooks &books) {
            shown.status = MyAuthorBooksStatus::success;
            shown.items = books.items;
            shown.isAuthor = books.isAuthor;
        },
        [](MyAuthorBooksState &shown, const QString &message) {
            shown.status = MyAuthorBooksStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
