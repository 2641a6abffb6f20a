/*
 * Wraps the catalogue repository in one small callable per operation, so a caller can depend on a
 * single operation instead of the whole interface. Each call hands its arguments to one method of
 * m_repository, which the UseCase base provides, and returns that method's task unchanged.
 * Failures travel inside the Result, and nothing here inspects, retries or converts them.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/catalog/domain/repositories/catalog_repository.h"

namespace kiru {

// The rows of one catalogue list action at an endpoint.
class GetCatalogListUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QList<CatalogItemEntity>>> call(QString action, QString path, KeyValues query)
    {
        // This is a plain function, not a coroutine: the repository method is called at once, and
        // the arguments are moved on because they are this function's own copies.
        return m_repository->getCatalogList(std::move(action), std::move(path), std::move(query));
    }
};

// The author directory; always asks for at most 100 authors.
class GetAuthorsUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    static constexpr int kAuthorDirectoryLimit = 100;
    QCoro::Task<Result<QList<AuthorListItemEntity>>> call(std::optional<QString> search)
    {
        return m_repository->getAuthors(kAuthorDirectoryLimit, std::move(search));
    }
};

class GetAuthorDetailUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<AuthorDetailEntity>> call(int authorId) { return m_repository->getAuthorDetail(authorId); }
};

class CreateBuyerRequestUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<Unit>> call(BuyerRequestParams params)
    {
        return m_repository->createBuyerRequest(std::move(params));
    }
};

class GetDealsUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<QList<DealEntity>>> call() { return m_repository->getDeals(); }
};

class UpdateDealStatusUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<Unit>> call(int dealId, QString status)
    {
        // Neither the id nor the status text is checked here; both reach the repository as the
        // caller gave them.
        return m_repository->updateDealStatus(dealId, std::move(status));
    }
};

class GetNewReleasedUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<NewReleasedEntity>> call(int id) { return m_repository->getNewReleased(id); }
};

class PlaceNewReleaseOrderUseCase : public UseCase<CatalogRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Result<int>> call(NewReleaseOrderParams params)
    {
        return m_repository->placeNewReleaseOrder(std::move(params));
    }
};

} // namespace kiru
