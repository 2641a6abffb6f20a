/*
 * Builds the catalogue's repository, remote data source and API client on top of a fake web
 * service, so the data layer can be driven without pages. Each layer receives the one below it
 * through a shared pointer.
 */
#pragma once

#include <memory>

#include "core/network/api_client.h"
#include "features/catalog/data/datasources/catalog_remote_data_source.h"
#include "features/catalog/data/repositories/catalog_repository_impl.h"
#include "features/catalog/domain/usecases/catalog_use_cases.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

// The catalogue's data layer wired to a fake web service.
struct CatalogBackend {
    CatalogBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<CatalogRemoteDataSourceImpl>(api)),
          repository(std::make_shared<CatalogRepositoryImpl>(source))
    {
    }

    // Members are initialised in the order declared here, so the service has to stay first: the
    // client's constructor argument calls its url().
    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<CatalogRemoteDataSourceImpl> source;
    std::shared_ptr<CatalogRepositoryImpl> repository;
};

inline const QString kCatalogPagesApi = QStringLiteral("/api/app-pages-api.php");
inline const QString kCatalogPresaleApi = QStringLiteral("/api/presale-api.php");

} // namespace kiru::test
