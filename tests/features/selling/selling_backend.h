/*
 * Joins the selling repository, its data source and the API client to a fake web service and an
 * in-memory store, so tests can use the data layer without building the app.
 */
#pragma once

#include <memory>

#include "core/network/api_client.h"
#include "features/books/books_backend.h"
#include "features/selling/data/datasources/selling_remote_data_source.h"
#include "features/selling/data/repositories/selling_repository_impl.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

// The seller tools' data layer wired to a fake web service.
struct SellingBackend {
    // Members are built in the order they are declared, not in the order of this list. The service
    // must stay first because the client takes its url(), and each later member is handed one
    // built before it.
    SellingBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<SellingRemoteDataSourceImpl>(api)),
          repository(std::make_shared<SellingRepositoryImpl>(source))
    {
    }

    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<SellingRemoteDataSourceImpl> source;
    std::shared_ptr<SellingRepositoryImpl> repository;
};

} // namespace kiru::test
