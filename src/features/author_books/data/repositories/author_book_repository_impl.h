/*
 * Implements the catalogue repository on top of a remote data source, whose thrown errors reach
 * callers as a Failure inside the Result.
 */
#pragma once

#include <memory>

#include "features/author_books/domain/repositories/author_book_repository.h"

namespace kiru {

class AuthorBookRemoteDataSource;

class AuthorBookRepositoryImpl : public AuthorBookRepository {
public:
    explicit AuthorBookRepositoryImpl(std::shared_ptr<AuthorBookRemoteDataSource> remote);

    QCoro::Task<Result<MyAuthorBooks>> getMyAuthorBooks() override;
    QCoro::Task<Result<AuthorBookEntity>> getAuthorBook(int id) override;
    QCoro::Task<Result<int>> createOrUpdateAuthorBook(AuthorBookFormParams params) override;

private:
    // Shared ownership keeps the source alive for as long as this repository exists.
    std::shared_ptr<AuthorBookRemoteDataSource> m_remote;
};

} // namespace kiru
