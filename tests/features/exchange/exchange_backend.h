#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/network/api_client.h"
#include "features/exchange/data/datasources/exchange_remote_data_source.h"
#include "features/exchange/data/repositories/exchange_repository_impl.h"
#include "features/exchange/domain/usecases/exchange_use_cases.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kExchangesApi = QStringLiteral("/api/exchanges.php");
inline const QString kExchangeOffersApi = QStringLiteral("/api/exchange-offers.php");

// The swaps' data layer wired to a fake web service.
struct ExchangeBackend {
    ExchangeBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<ExchangeRemoteDataSourceImpl>(api)),
          repository(std::make_shared<ExchangeRepositoryImpl>(source))
    {
    }

    // Every request to the path gets this body as JSON text.
    void answer(const QString &path, const QByteArray &body, int status = 200)
    {
        service.on(path,
                   [body, status](const HttpRequest &) { return HttpReply::text(body, status, "application/json"); });
    }

    template <typename UseCase> std::shared_ptr<UseCase> useCase() const
    {
        return std::make_shared<UseCase>(repository);
    }

    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<ExchangeRemoteDataSourceImpl> source;
    std::shared_ptr<ExchangeRepositoryImpl> repository;
};

// JSON written with single quotes, so it reads in the source.
inline QByteArray exchangeJson(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

} // namespace kiru::test
