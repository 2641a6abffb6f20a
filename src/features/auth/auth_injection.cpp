/*
 * Wires the sign-in feature into the service locator as a chain: the use cases are built on
 * AuthRepository, which rests on AuthRemoteDataSource and ApiClient. Most entries are lazy
 * singletons shared by whoever asks, while ForgotPasswordBloc comes from a factory. ApiClient is
 * not registered here, so the locator must be able to supply it by the time the data source or
 * repository is first built.
 */
#include "features/auth/auth_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "core/platform/google_sign_in_service.h"
#include "features/auth/data/datasources/auth_remote_data_source_impl.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/presentation/states/auth_account_session.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/auth/presentation/states/forgot_password_bloc.h"

namespace kiru {

void registerAuthDependencies(ServiceLocator &locator)
{
    // The lambda looks up ApiClient when it runs, not at registration. It holds the locator by
    // reference, so the locator must outlive its entries.
    locator.registerLazySingleton<AuthRemoteDataSource>(
        [&locator] { return std::make_shared<AuthRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AuthRepository>([&locator] {
        return std::make_shared<AuthRepositoryImpl>(locator.get<AuthRemoteDataSource>(), locator.get<ApiClient>());
    });
    registerLazySingletonOf<GoogleSignInService>(locator);
    registerLazySingletonOf<LoginUseCase, AuthRepository>(locator);
    registerLazySingletonOf<RegisterUseCase, AuthRepository>(locator);
    registerLazySingletonOf<GoogleLoginUseCase, AuthRepository>(locator);
    registerLazySingletonOf<GoogleAccessTokenLoginUseCase, AuthRepository>(locator);
    // This use case needs only the repository; the native Google service goes to AuthBloc alone.
    registerLazySingletonOf<TelegramLoginUseCase, AuthRepository>(locator);
    registerLazySingletonOf<GetCurrentUserUseCase, AuthRepository>(locator);
    registerLazySingletonOf<LogoutUseCase, AuthRepository>(locator);
    registerLazySingletonOf<ForgotPasswordUseCase, AuthRepository>(locator);
    registerLazySingletonOf<ResetPasswordUseCase, AuthRepository>(locator);
    registerLazySingletonOf<AuthBloc, LoginUseCase, RegisterUseCase, GoogleLoginUseCase, TelegramLoginUseCase,
                            GetCurrentUserUseCase, LogoutUseCase, GoogleSignInService, GoogleAccessTokenLoginUseCase>(
        locator);
    // The sign-in state as the kit and the other features read it.
    locator.registerLazySingleton<AccountSession>(
        [&locator] { return std::make_shared<AuthAccountSession>(locator.get<AuthBloc>()); });
    // A factory gives each requester its own recovery state, so one page does not inherit
    // another's progress.
    registerFactoryOf<ForgotPasswordBloc, ForgotPasswordUseCase, ResetPasswordUseCase>(locator);
}

} // namespace kiru
