/*
 * Wires the awards feature into the service locator, from the remote data source through the
 * repository and use cases to the two blocs. The data and domain objects are shared singletons,
 * while each request for a bloc goes through a factory, because every page closes its own bloc on
 * destruction.
 */
#include "features/awards/awards_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/awards/data/datasources/awards_remote_data_source.h"
#include "features/awards/data/repositories/awards_repository_impl.h"
#include "features/awards/domain/usecases/get_award_detail_use_case.h"
#include "features/awards/domain/usecases/get_awards_list_use_case.h"
#include "features/awards/domain/usecases/vote_award_use_case.h"
#include "features/awards/presentation/states/award_detail_bloc.h"
#include "features/awards/presentation/states/awards_list_bloc.h"

namespace kiru {

void registerAwardsDependencies(ServiceLocator &locator)
{
    // The builder keeps a reference to the locator, so the locator must outlive this registration,
    // and ApiClient must be registered before the data source is first built.
    locator.registerLazySingleton<AwardsRemoteDataSource>(
        [&locator] { return std::make_shared<AwardsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AwardsRepository>(
        [&locator] { return std::make_shared<AwardsRepositoryImpl>(locator.get<AwardsRemoteDataSource>()); });
    registerLazySingletonOf<GetAwardsListUseCase, AwardsRepository>(locator);
    registerLazySingletonOf<GetAwardDetailUseCase, AwardsRepository>(locator);
    registerLazySingletonOf<VoteAwardUseCase, AwardsRepository>(locator);
    registerFactoryOf<AwardDetailBloc, GetAwardDetailUseCase, VoteAwardUseCase>(locator);
    registerFactoryOf<AwardsListBloc, GetAwardsListUseCase>(locator);
}

} // namespace kiru
