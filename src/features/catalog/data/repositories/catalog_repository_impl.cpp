/*
 * Passes each catalogue operation on to the data source and wraps the returned task with
 * `resultOf`, so callers receive a `Result` instead of the bare value. There is no caching,
 * retrying or checking of arguments here, and the only state is the shared data source.
 */
#include "features/catalog/data/repositories/catalog_repository_impl.h"

#include "core/network/result_of.h"
#include "features/catalog/data/datasources/catalog_remote_data_source.h"

namespace kiru {

CatalogRepositoryImpl::CatalogRepositoryImpl(std::shared_ptr<CatalogRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<CatalogItemEntity>>> CatalogRepositoryImpl::getCatalogList(QString action, QString path,
                                                                                    KeyValues query)
{
    // This is a plain function, not a coroutine: it returns the wrapped task without awaiting it.
    // The arguments are moved because the data source takes its own copies by value.
    return resultOf(m_remote->getCatalogList(std::move(action), std::move(path), std::move(query)));
}

QCoro::Task<Result<QList<AuthorListItemEntity>>> CatalogRepositoryImpl::getAuthors(int limit,
                                                                                   std::optional<QString> search)
{
    return resultOf(m_remote->getAuthors(limit, std::move(search)));
}

QCoro::Task<Result<AuthorDetailEntity>> CatalogRepositoryImpl::getAuthorDetail(int authorId)
{
    return resultOf(m_remote->getAuthorDetail(authorId));
}

QCoro::Task<Result<Unit>> CatalogRepositoryImpl::createBuyerRequest(BuyerRequestParams params)
{
    // The data source's task carries no value, so success is reported as `Unit`.
    return resultOf(m_remote->createBuyerRequest(std::move(params)));
}

QCoro::Task<Result<QList<DealEntity>>> CatalogRepositoryImpl::getDeals()
{
    return resultOf(m_remote->getDeals());
}

QCoro::Task<Result<Unit>> CatalogRepositoryImpl::updateDealStatus(int dealId, QString status)
{
    return resultOf(m_remote->updateDealStatus(dealId, std::move(status)));
}

QCoro::Task<Result<NewReleasedEntity>> CatalogRepositoryImpl::getNewReleased(int id)
{
    return resultOf(m_remote->getNewReleased(id));
}

QCoro::Task<Result<int>> CatalogRepositoryImpl::placeNewReleaseOrder(NewReleaseOrderParams params)
{
    // The number is the order id, which `CatalogRemoteDataSourceImpl` has already checked to be
    // above 0.
    return resultOf(m_remote->placeNewReleaseOrder(std::move(params)));
}

} // namespace kiru
