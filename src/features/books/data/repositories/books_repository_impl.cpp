/*
 * Fetches models from the data source, reduces them to entities and hands each task to resultOf,
 * where a thrown error has to become the Failure that BooksRepository promises.
 */
#include "features/books/data/repositories/books_repository_impl.h"

#include "core/network/result_of.h"
#include "features/books/data/datasources/books_remote_data_source.h"

namespace kiru {

namespace {

// The parameters are values on purpose: they live in the coroutine's frame, so the data source and
// the query outlast the suspension even if the repository is gone by the time the reply comes.
QCoro::Task<BooksListResult> listEntities(std::shared_ptr<BooksRemoteDataSource> remote, BooksQuery query)
{
    BooksListModel page = co_await remote->getBooks(query);
    co_return std::move(page).toEntity();
}

QCoro::Task<BookEntity> bookEntity(std::shared_ptr<BooksRemoteDataSource> remote, int id)
{
    const BookModel model = co_await remote->getBookDetails(id);
    co_return model.toEntity();
}

} // namespace

BooksRepositoryImpl::BooksRepositoryImpl(std::shared_ptr<BooksRemoteDataSource> remote) : m_remote(std::move(remote)) {}

QCoro::Task<Result<BooksListResult>> BooksRepositoryImpl::getBooks(BooksQuery query)
{
    return resultOf(listEntities(m_remote, std::move(query)));
}

QCoro::Task<Result<BookEntity>> BooksRepositoryImpl::getBookDetails(int id)
{
    return resultOf(bookEntity(m_remote, id));
}

QCoro::Task<Result<QString>> BooksRepositoryImpl::expressInterest(ExpressInterestParams params)
{
    return resultOf(m_remote->expressInterest(std::move(params)));
}

} // namespace kiru
