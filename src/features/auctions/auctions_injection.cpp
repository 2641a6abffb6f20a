/*
 * Wires the auctions feature from the bottom up: data source, repository, use cases, then the
 * bloc. ApiClient is not registered here, so the locator must have it by the time the data source
 * is built.
 */
#include "features/auctions/auctions_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/auctions/data/datasources/auctions_remote_data_source.h"
#include "features/auctions/data/repositories/auctions_repository_impl.h"
#include "features/auctions/domain/usecases/get_auctions_use_case.h"
#include "features/auctions/domain/usecases/place_bid_use_case.h"
#include "features/auctions/presentation/states/auctions_bloc.h"

namespace kiru {

void registerAuctionsDependencies(ServiceLocator &locator)
{
    // The lambdas hold the locator by reference and call it later, so it must outlive these
    // registrations.
    locator.registerLazySingleton<AuctionsRemoteDataSource>(
        [&locator] { return std::make_shared<AuctionsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AuctionsRepository>(
        [&locator] { return std::make_shared<AuctionsRepositoryImpl>(locator.get<AuctionsRemoteDataSource>()); });
    registerLazySingletonOf<GetAuctionsUseCase, AuctionsRepository>(locator);
    registerLazySingletonOf<PlaceBidUseCase, AuctionsRepository>(locator);
    registerFactoryOf<AuctionsBloc, GetAuctionsUseCase, PlaceBidUseCase>(locator);
}

} // namespace kiru
