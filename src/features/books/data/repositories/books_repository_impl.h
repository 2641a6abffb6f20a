/*
 * Declares the repository that stands between the use cases and the remote data source. The data
 * source is only forward-declared, which a shared_ptr member allows, so includers don't depend on
 * its header.
 */
#pragma once

#include <memory>

#include "features/books/domain/repositories/books_repository.h"

namespace kiru {

class BooksRemoteDataSource;

class BooksRepositoryImpl : public BooksRepository {
public:
    explicit BooksRepositoryImpl(std::shared_ptr<BooksRemoteDataSource> remote);

    QCoro::Task<Result<BooksListResult>> getBooks(BooksQuery query) override;
    QCoro::Task<Result<BookEntity>> getBookDetails(int id) override;
    QCoro::Task<Result<QString>> expressInterest(ExpressInterestParams params) override;

private:
    std::shared_ptr<BooksRemoteDataSource> m_remote;
};

} // namespace kiru
