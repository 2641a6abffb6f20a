/*
 * Wires the community lists into the service locator as a chain: the bloc asks for the use case,
 * which asks for the repository, then the data source, then the API client. The repository and the
 * data source are registered under their interfaces, so those who resolve them never name the
 * implementations.
 */
#include "features/community/community_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/community/data/datasources/community_lists_remote_data_source.h"
#include "features/community/data/repositories/community_lists_repository_impl.h"
#include "features/community/domain/usecases/get_community_list_use_case.h"
#include "features/community/presentation/states/community_lists_bloc.h"

namespace kiru {

void registerCommunityDependencies(ServiceLocator &locator)
{
    // The lambda keeps a reference to the locator, so the locator must outlive this registration;
    // ApiClient is looked up only when the lambda runs.
    locator.registerLazySingleton<CommunityListsRemoteDataSource>(
        [&locator] { return std::make_shared<CommunityListsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<CommunityListsRepository>([&locator] {
        return std::make_shared<CommunityListsRepositoryImpl>(locator.get<CommunityListsRemoteDataSource>());
    });
    registerLazySingletonOf<GetCommunityListUseCase, CommunityListsRepository>(locator);
    registerFactoryOf<CommunityListsBloc, GetCommunityListUseCase>(locator);
}

} // namespace kiru
