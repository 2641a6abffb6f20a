#pragma once

#include <QList>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/lookups/author_catalog_book_entity.h"
#include "core/lookups/author_hit_entity.h"
#include "core/lookups/search_suggestion_entity.h"
#include "core/network/failure.h"

namespace kiru {

// The small read-only queries that forms and search boxes run while the user
// types or picks. Like every repository they hand back a Failure instead of
// throwing; the views that ask have their own quiet fall-back and show no
// failure text.
class LookupsRepository {
public:
    virtual ~LookupsRepository() = default;

    virtual QCoro::Task<Result<QStringList>> getCategories() = 0;
    virtual QCoro::Task<Result<QList<SearchSuggestionEntity>>> searchSuggestions(QString query) = 0;
    virtual QCoro::Task<Result<QList<AuthorHitEntity>>> searchAuthors(QString query, int limit) = 0;
    virtual QCoro::Task<Result<QList<AuthorCatalogBookEntity>>> getBooksByAuthor(int authorId) = 0;
};

} // namespace kiru
