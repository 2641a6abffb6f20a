/*
 * Wires the production rentals data layer to a fake web service, with no window or router. A call
 * runs from the bloc through a use case, the repository and the remote data source to the API
 * client, which talks to the service over its URL. The layers share one client and one in-memory
 * store, so a test can look at or change state at whichever level it needs.
 */
#pragma once

#include <memory>

#include "core/network/api_client.h"
#include "features/rentals/data/datasources/rentals_remote_data_source.h"
#include "features/rentals/data/repositories/rentals_repository_impl.h"
#include "features/rentals/domain/usecases/rentals_use_cases.h"
#include "features/rentals/presentation/states/rental_detail_bloc.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kRentalsApi = QStringLiteral("/api/rentals-api.php");

// The rentals data layer on a fake web service.
struct RentalsBackend {
    // Members are initialized in the order they are declared, not the order listed here. `service`
    // must stay declared before `api`, which takes its URL, and each later layer needs the one
    // before it.
    RentalsBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<RentalsRemoteDataSourceImpl>(api)),
          repository(std::make_shared<RentalsRepositoryImpl>(source))
    {
    }

    // Each call builds a new bloc with its own use cases, but all of them share this backend's
    // repository.
    std::shared_ptr<RentalDetailBloc> detailBloc() const
    {
        return std::make_shared<RentalDetailBloc>(std::make_shared<GetRentalDetailUseCase>(repository),
                                                  std::make_shared<RequestRentalUseCase>(repository));
    }

    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<RentalsRemoteDataSourceImpl> source;
    std::shared_ptr<RentalsRepositoryImpl> repository;
};

} // namespace kiru::test
