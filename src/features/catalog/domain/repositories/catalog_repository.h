/*
 * Declares the abstract, asynchronous boundary between the catalogue's use cases and whatever
 * fetches its data; reads and writes alike come back as a task holding a Result.
 */
#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "core/utils/key_values.h"
#include "features/catalog/domain/entities/catalog_entities.h"

namespace kiru {

// The catalogue as the state holders see it: every operation gives a
// Failure or its value, and never throws.
class CatalogRepository {
public:
    virtual ~CatalogRepository() = default;

    // Strings and parameter sets come in by value because an implementation may be a coroutine:
    // its frame then owns them across suspensions, where a reference to a caller's temporary would
    // dangle.
    virtual QCoro::Task<Result<QList<CatalogItemEntity>>> getCatalogList(QString action, QString path,
                                                                         KeyValues query) = 0;
    virtual QCoro::Task<Result<QList<AuthorListItemEntity>>> getAuthors(int limit, std::optional<QString> search) = 0;
    virtual QCoro::Task<Result<AuthorDetailEntity>> getAuthorDetail(int authorId) = 0;
    virtual QCoro::Task<Result<Unit>> createBuyerRequest(BuyerRequestParams params) = 0;
    virtual QCoro::Task<Result<QList<DealEntity>>> getDeals() = 0;
    virtual QCoro::Task<Result<Unit>> updateDealStatus(int dealId, QString status) = 0;
    virtual QCoro::Task<Result<NewReleasedEntity>> getNewReleased(int id) = 0;
    virtual QCoro::Task<Result<int>> placeNewReleaseOrder(NewReleaseOrderParams params) = 0;
};

} // namespace kiru
