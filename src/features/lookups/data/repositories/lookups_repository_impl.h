/*
 * Adapts the throwing lookup data source to the repository interface: each method starts the
 * matching remote call and gives its task to resultOf, whose task the caller awaits. It adds no
 * caching, retrying or checking of arguments.
 */
#pragma once

#include <memory>

#include "core/lookups/lookups_repository.h"
#include "core/network/result_of.h"
#include "features/lookups/data/datasources/lookups_remote_data_source.h"

namespace kiru {

// Hands every call to the data source and its result back, or the Failure
// made of what it threw.
class LookupsRepositoryImpl : public LookupsRepository {
public:
    explicit LookupsRepositoryImpl(std::shared_ptr<LookupsRemoteDataSource> remote) : m_remote(std::move(remote)) {}

    // None of these methods is a coroutine: they return the task of resultOf as it is, so turning
    // exceptions into a Failure is left entirely to that function.
    QCoro::Task<Result<QStringList>> getCategories() override { return resultOf(m_remote->getCategories()); }
    QCoro::Task<Result<QList<SearchSuggestionEntity>>> searchSuggestions(QString query) override
    {
        return resultOf(m_remote->searchSuggestions(std::move(query)));
    }
    QCoro::Task<Result<QList<AuthorHitEntity>>> searchAuthors(QString query, int limit) override
    {
        return resultOf(m_remote->searchAuthors(std::move(query), limit));
    }
    QCoro::Task<Result<QList<AuthorCatalogBookEntity>>> getBooksByAuthor(int authorId) override
    {
        return resultOf(m_remote->getBooksByAuthor(authorId));
    }

private:
    // Every method dereferences this without a check, so the constructor must be given a data
    // source.
    std::shared_ptr<LookupsRemoteDataSource> m_remote;
};

} // namespace kiru
