#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/network/api_response.h"
#include "features/exchange/domain/entities/exchange_entities.h"

namespace kiru {

class ApiClient;

// Book swaps on the web service. Every operation returns its value or
// throws: RequestError from the client, or AppException with the reply's
// `message`, else its `error`, else "Request failed".
class ExchangeRemoteDataSource {
public:
    virtual ~ExchangeRemoteDataSource() = default;

    virtual QCoro::Task<QList<ExchangeListItemEntity>> getExchanges() = 0;
    virtual QCoro::Task<ExchangeDetailEntity> getExchangeDetail(int id) = 0;
    virtual QCoro::Task<QList<ExchangeListItemEntity>> getMyExchanges() = 0;
    virtual QCoro::Task<CreateExchangeResult> createExchange(CreateExchangeParams params) = 0;
    // The confirmation text ("Cancelled" when the reply gives none).
    virtual QCoro::Task<QString> cancelExchange(int id) = 0;
    // The confirmation text ("Offer sent" when the reply gives none).
    virtual QCoro::Task<QString> makeOffer(MakeExchangeOfferParams params) = 0;
};

class ExchangeRemoteDataSourceImpl : public ExchangeRemoteDataSource {
public:
    explicit ExchangeRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<ExchangeListItemEntity>> getExchanges() override;
    QCoro::Task<ExchangeDetailEntity> getExchangeDetail(int id) override;
    QCoro::Task<QList<ExchangeListItemEntity>> getMyExchanges() override;
    QCoro::Task<CreateExchangeResult> createExchange(CreateExchangeParams params) override;
    QCoro::Task<QString> cancelExchange(int id) override;
    QCoro::Task<QString> makeOffer(MakeExchangeOfferParams params) override;

    // The rows of a list reply: `data`, or `items` only when `data` is
    // missing or null.
    static QList<ExchangeListItemEntity> listRows(const QJsonObject &reply);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
