/*
 * Wires the home feed from its data sources up to the bloc, with each layer resolving the one
 * below through the container. The factories look up their dependencies when they run, not while
 * this function registers them.
 */
#include "features/home/home_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "core/storage/app_local_storage.h"
#include "features/home/data/datasources/home_local_data_source.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/data/repositories/home_repository_impl.h"
#include "features/home/domain/usecases/get_home_feed_use_case.h"
#include "features/home/presentation/states/home_bloc.h"

namespace kiru {

void registerHomeDependencies(ServiceLocator &locator)
{
    // The lambdas hold the locator by reference, so it must outlive any factory that can still
    // run.
    locator.registerLazySingleton<HomeRemoteDataSource>(
        [&locator] { return std::make_shared<HomeRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<HomeLocalDataSource>(
        [&locator] { return std::make_shared<HomeLocalDataSourceImpl>(locator.get<AppLocalStorage>()); });
    // Registered under the interface, which is the type the use case is built from.
    locator.registerLazySingleton<HomeRepository>([&locator] {
        return std::make_shared<HomeRepositoryImpl>(locator.get<HomeRemoteDataSource>(),
                                                    locator.get<HomeLocalDataSource>());
    });
    registerLazySingletonOf<GetHomeFeedUseCase, HomeRepository>(locator);
    // App-wide: the home page and the page navigation's reload share it.
    registerLazySingletonOf<HomeBloc, GetHomeFeedUseCase>(locator);
}

} // namespace kiru
