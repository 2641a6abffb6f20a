#pragma once

#include <QList>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/lookups/author_catalog_book_entity.h"
#include "core/lookups/author_hit_entity.h"
#include "core/lookups/search_suggestion_entity.h"

namespace kiru {

class ApiClient;

// The four lookup endpoints. They read only the list they need and ignore the
// reply envelope, so a refusal with `success` false reads as an empty list;
// transport failures and unreadable replies are thrown to the caller.
class LookupsRemoteDataSource {
public:
    virtual ~LookupsRemoteDataSource() = default;

    virtual QCoro::Task<QStringList> getCategories() = 0;
    virtual QCoro::Task<QList<SearchSuggestionEntity>> searchSuggestions(QString query) = 0;
    virtual QCoro::Task<QList<AuthorHitEntity>> searchAuthors(QString query, int limit) = 0;
    virtual QCoro::Task<QList<AuthorCatalogBookEntity>> getBooksByAuthor(int authorId) = 0;
};

class LookupsRemoteDataSourceImpl : public LookupsRemoteDataSource {
public:
    explicit LookupsRemoteDataSourceImpl(std::shared_ptr<ApiClient> api);

    QCoro::Task<QStringList> getCategories() override;
    QCoro::Task<QList<SearchSuggestionEntity>> searchSuggestions(QString query) override;
    QCoro::Task<QList<AuthorHitEntity>> searchAuthors(QString query, int limit) override;
    QCoro::Task<QList<AuthorCatalogBookEntity>> getBooksByAuthor(int authorId) override;

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace kiru
