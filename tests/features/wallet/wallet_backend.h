/*
 * Builds the chain from secure store through API client and data source to repository, and leaves
 * each link public so that a test can script replies, seed a token or call any layer directly.
 */
#pragma once

#include <memory>

#include "core/network/api_client.h"
#include "features/wallet/data/datasources/wallet_remote_data_source.h"
#include "features/wallet/data/repositories/wallet_repository_impl.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

// The wallet's data layer wired to a fake web service.
struct WalletBackend {
    WalletBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<WalletRemoteDataSource>(api)),
          repository(std::make_shared<WalletRepositoryImpl>(source))
    {
    }

    // Members are initialised in this order: the service must exist before its address goes to the
    // client, and each later link takes the one before it.
    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<WalletRemoteDataSource> source;
    std::shared_ptr<WalletRepositoryImpl> repository;
};

inline const QString kWalletApi = QStringLiteral("/api/wallet-api.php");

} // namespace kiru::test
