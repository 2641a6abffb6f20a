/*
 * Registers the author registration feature in the service locator, from the data source up to the
 * bloc. The lazy creators run when their type is first asked for, so a type may be registered
 * before the ones it needs, but ApiClient has to be known to the locator by the time the data
 * source is built.
 */
#include "features/author_registration/author_registration_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/author_registration/data/datasources/author_registration_remote_data_source.h"
#include "features/author_registration/data/repositories/author_registration_repository_impl.h"
#include "features/author_registration/domain/usecases/get_author_registration_status_use_case.h"
#include "features/author_registration/domain/usecases/submit_author_registration_use_case.h"
#include "features/author_registration/presentation/states/author_registration_bloc.h"

namespace kiru {

void registerAuthorRegistrationDependencies(ServiceLocator &locator)
{
    // The lambda holds the locator by reference and runs later, so the locator has to outlive the
    // registration.
    locator.registerLazySingleton<AuthorRegistrationRemoteDataSource>(
        [&locator] { return std::make_shared<AuthorRegistrationRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AuthorRegistrationRepository>([&locator] {
        return std::make_shared<AuthorRegistrationRepositoryImpl>(locator.get<AuthorRegistrationRemoteDataSource>());
    });
    registerLazySingletonOf<GetAuthorRegistrationStatusUseCase, AuthorRegistrationRepository>(locator);
    registerLazySingletonOf<SubmitAuthorRegistrationUseCase, AuthorRegistrationRepository>(locator);
    registerFactoryOf<AuthorRegistrationBloc, GetAuthorRegistrationStatusUseCase, SubmitAuthorRegistrationUseCase>(
        locator);
}

} // namespace kiru
