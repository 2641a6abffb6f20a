#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/utils/key_values.h"
#include "features/catalog/domain/entities/catalog_entities.h"

namespace kiru {

class ApiClient;

// The catalogue's endpoints. Every operation returns its value or throws:
// RequestError from the client, AppException with the reply's error text.
class CatalogRemoteDataSource {
public:
    virtual ~CatalogRemoteDataSource() = default;

    virtual QCoro::Task<QList<CatalogItemEntity>> getCatalogList(QString action, QString path, KeyValues query) = 0;
    virtual QCoro::Task<QList<AuthorListItemEntity>> getAuthors(int limit, std::optional<QString> search) = 0;
    virtual QCoro::Task<AuthorDetailEntity> getAuthorDetail(int authorId) = 0;
    virtual QCoro::Task<> createBuyerRequest(BuyerRequestParams params) = 0;
    virtual QCoro::Task<QList<DealEntity>> getDeals() = 0;
    virtual QCoro::Task<> updateDealStatus(int dealId, QString status) = 0;
    virtual QCoro::Task<NewReleasedEntity> getNewReleased(int id) = 0;
    virtual QCoro::Task<int> placeNewReleaseOrder(NewReleaseOrderParams params) = 0;
};

class CatalogRemoteDataSourceImpl : public CatalogRemoteDataSource {
public:
    explicit CatalogRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<CatalogItemEntity>> getCatalogList(QString action, QString path, KeyValues query) override;
    QCoro::Task<QList<AuthorListItemEntity>> getAuthors(int limit, std::optional<QString> search) override;
    QCoro::Task<AuthorDetailEntity> getAuthorDetail(int authorId) override;
    QCoro::Task<> createBuyerRequest(BuyerRequestParams params) override;
    QCoro::Task<QList<DealEntity>> getDeals() override;
    QCoro::Task<> updateDealStatus(int dealId, QString status) override;
    QCoro::Task<NewReleasedEntity> getNewReleased(int id) override;
    QCoro::Task<int> placeNewReleaseOrder(NewReleaseOrderParams params) override;

    // The query of a list request: `action` first, then the caller's entries
    // (an `action` among them replaces the first one).
    static KeyValues listQuery(const QString &action, const KeyValues &query);
    // The request bodies, in the order the web service documents their keys.
    static KeyValues buyerRequestBody(const BuyerRequestParams &params);
    static KeyValues newReleaseOrderBody(const NewReleaseOrderParams &params);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
