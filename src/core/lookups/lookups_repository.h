#pragma once

#include <QList>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/lookups/author_catalog_book_entity.h"
#include "core/lookups/author_hit_entity.h"
#include "core/lookups/search_suggestion_entity.h"

namespace kiru {

// The small read-only queries that forms and search boxes run while the user
// types or picks. Unlike other repositories these hand back plain lists and
// let every failure reach the view that asked: each view has its own quiet
// fall-back, and a Failure message would have nowhere to be shown.
class LookupsRepository {
public:
    virtual ~LookupsRepository() = default;

    virtual QCoro::Task<QStringList> getCategories() = 0;
    virtual QCoro::Task<QList<SearchSuggestionEntity>> searchSuggestions(QString query) = 0;
    virtual QCoro::Task<QList<AuthorHitEntity>> searchAuthors(QString query, int limit) = 0;
    virtual QCoro::Task<QList<AuthorCatalogBookEntity>> getBooksByAuthor(int authorId) = 0;
};

} // namespace kiru
