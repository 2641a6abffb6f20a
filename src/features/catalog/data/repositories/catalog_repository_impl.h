/*
 * Declares the catalogue repository that stands between the use cases and the remote data source,
 * giving each operation's outcome as a `Result`.
 */
#pragma once

#include <memory>

#include "features/catalog/domain/repositories/catalog_repository.h"

namespace kiru {

// A forward declaration is enough, as only a shared pointer is held here; the source file includes
// the full type to call it.
class CatalogRemoteDataSource;

class CatalogRepositoryImpl : public CatalogRepository {
public:
    explicit CatalogRepositoryImpl(std::shared_ptr<CatalogRemoteDataSource> remote);

    QCoro::Task<Result<QList<CatalogItemEntity>>> getCatalogList(QString action, QString path,
                                                                 KeyValues query) override;
    QCoro::Task<Result<QList<AuthorListItemEntity>>> getAuthors(int limit, std::optional<QString> search) override;
    QCoro::Task<Result<AuthorDetailEntity>> getAuthorDetail(int authorId) override;
    QCoro::Task<Result<Unit>> createBuyerRequest(BuyerRequestParams params) override;
    QCoro::Task<Result<QList<DealEntity>>> getDeals() override;
    QCoro::Task<Result<Unit>> updateDealStatus(int dealId, QString status) override;
    QCoro::Task<Result<NewReleasedEntity>> getNewReleased(int id) override;
    QCoro::Task<Result<int>> placeNewReleaseOrder(NewReleaseOrderParams params) override;

private:
    // Set once by the constructor and used without a null check, so it must point to a data
    // source.
    std::shared_ptr<CatalogRemoteDataSource> m_remote;
};

} // namespace kiru
