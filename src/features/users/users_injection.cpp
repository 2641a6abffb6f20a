/*
 * Registers the chain behind public profiles with the service locator, from data source through
 * repository and use case to the bloc. ApiClient and ToggleFollowUseCase are needed but not
 * registered here.
 */
#include "features/users/users_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/users/data/datasources/users_remote_data_source.h"
#include "features/users/data/repositories/users_repository_impl.h"
#include "features/users/domain/usecases/get_public_user_profile_use_case.h"
#include "features/users/presentation/states/public_user_profile_bloc.h"

namespace kiru {

void registerUsersDependencies(ServiceLocator &locator)
{
    registerLazySingletonOf<UsersRemoteDataSource, ApiClient>(locator);
    // Registered under the interface, so users never name the implementation. The lambda keeps a
    // reference to the locator, which must outlive it.
    locator.registerLazySingleton<UsersRepository>(
        [&locator] { return std::make_shared<UsersRepositoryImpl>(locator.get<UsersRemoteDataSource>()); });
    registerLazySingletonOf<GetPublicUserProfileUseCase, UsersRepository>(locator);
    registerFactoryOf<PublicUserProfileBloc, GetPublicUserProfileUseCase, ToggleFollowUseCase>(locator);
}

} // namespace kiru
