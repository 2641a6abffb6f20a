#include "features/author_books/presentation/states/my_author_books_bloc.h"

#include "features/author_books/domain/usecases/get_my_author_books_use_case.h"

namespace kiru {

MyAuthorBooksBloc::MyAuthorBooksBloc(std::shared_ptr<GetMyAuthorBooksUseCase> getBooks)
    : m_getBooks(std::move(getBooks))
{
}

void MyAuthorBooksBloc::handle(MyAuthorBooksLoadRequested)
{
    onLoad();
}

QCoro::Task<> MyAuthorBooksBloc::onLoad()
{
    auto self = keepAlive();
    MyAuthorBooksState loading = state();
    loading.status = MyAuthorBooksStatus::loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<MyAuthorBooks> result = co_await m_getBooks->call();
    MyAuthorBooksState done = state();
    done.errorMessage.reset();
    if (result.isLeft()) {
        done.status = MyAuthorBooksStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = MyAuthorBooksStatus::success;
        done.items = result.right().items;
        done.isAuthor = result.right().isAuthor;
    }
    emit(done);
}

} // namespace kiru
