#pragma once

#include <memory>

#include "core/lookups/lookups_repository.h"
#include "features/lookups/data/datasources/lookups_remote_data_source.h"

namespace kiru {

// Hands every call to the data source and its result or failure back as it is.
class LookupsRepositoryImpl : public LookupsRepository {
public:
    explicit LookupsRepositoryImpl(std::shared_ptr<LookupsRemoteDataSource> remote) : m_remote(std::move(remote)) {}

    QCoro::Task<QStringList> getCategories() override { return m_remote->getCategories(); }
    QCoro::Task<QList<SearchSuggestionEntity>> searchSuggestions(QString query) override
    {
        return m_remote->searchSuggestions(std::move(query));
    }
    QCoro::Task<QList<AuthorHitEntity>> searchAuthors(QString query, int limit) override
    {
        return m_remote->searchAuthors(std::move(query), limit);
    }
    QCoro::Task<QList<AuthorCatalogBookEntity>> getBooksByAuthor(int authorId) override
    {
        return m_remote->getBooksByAuthor(authorId);
    }

private:
    std::shared_ptr<LookupsRemoteDataSource> m_remote;
};

} // namespace kiru
