/*
 * Passes each catalogue call on to the remote data source and wraps the task with resultOf, so
 * callers get a Result instead of an exception. The methods are not coroutines themselves: each
 * returns the wrapped task directly.
 */
#include "features/author_books/data/repositories/author_book_repository_impl.h"

#include "core/network/result_of.h"
#include "features/author_books/data/datasources/author_book_remote_data_source.h"

namespace kiru {

AuthorBookRepositoryImpl::AuthorBookRepositoryImpl(std::shared_ptr<AuthorBookRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<MyAuthorBooks>> AuthorBookRepositoryImpl::getMyAuthorBooks()
{
    return resultOf(m_remote->getMyAuthorBooks());
}

QCoro::Task<Result<AuthorBookEntity>> AuthorBookRepositoryImpl::getAuthorBook(int id)
{
    return resultOf(m_remote->getAuthorBook(id));
}

QCoro::Task<Result<int>> AuthorBookRepositoryImpl::createOrUpdateAuthorBook(AuthorBookFormParams params)
{
    return resultOf(m_remote->createOrUpdateAuthorBook(std::move(params)));
}

} // namespace kiru
