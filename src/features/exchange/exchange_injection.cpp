/*
 * Wires the swap feature into the service locator in layers: the data source takes the API client,
 * the repository takes the data source, the use cases take the repository, and the state holders
 * take their use cases. Each layer finds the one below by type, so the use cases name only the
 * ExchangeRepository interface and never its implementation.
 */
#include "features/exchange/exchange_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/exchange/data/datasources/exchange_remote_data_source.h"
#include "features/exchange/data/repositories/exchange_repository_impl.h"
#include "features/exchange/domain/usecases/exchange_use_cases.h"
#include "features/exchange/presentation/states/exchange_detail_bloc.h"
#include "features/exchange/presentation/states/exchange_form_bloc.h"
#include "features/exchange/presentation/states/exchange_list_bloc.h"

namespace kiru {

void registerExchangeDependencies(ServiceLocator &locator)
{
    // The recipe captures the locator by reference, so the locator has to outlive it, and
    // ApiClient must be registered by the time the recipe runs.
    locator.registerLazySingleton<ExchangeRemoteDataSource>(
        [&locator] { return std::make_shared<ExchangeRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<ExchangeRepository>(
        [&locator] { return std::make_shared<ExchangeRepositoryImpl>(locator.get<ExchangeRemoteDataSource>()); });
    registerLazySingletonOf<GetExchangesUseCase, ExchangeRepository>(locator);
    registerLazySingletonOf<GetExchangeDetailUseCase, ExchangeRepository>(locator);
    registerLazySingletonOf<GetMyExchangesUseCase, ExchangeRepository>(locator);
    registerLazySingletonOf<CreateExchangeUseCase, ExchangeRepository>(locator);
    registerLazySingletonOf<CancelExchangeUseCase, ExchangeRepository>(locator);
    registerLazySingletonOf<MakeExchangeOfferUseCase, ExchangeRepository>(locator);
    registerFactoryOf<ExchangesBloc, GetExchangesUseCase>(locator);
    registerFactoryOf<MyExchangesBloc, GetMyExchangesUseCase>(locator);
    registerFactoryOf<ExchangeDetailBloc, GetExchangeDetailUseCase, MakeExchangeOfferUseCase, CancelExchangeUseCase>(
        locator);
    registerFactoryOf<ExchangeFormBloc, CreateExchangeUseCase>(locator);
}

} // namespace kiru
