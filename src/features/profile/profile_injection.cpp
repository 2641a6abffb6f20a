/*
 * Wires the profile and help features into the service locator, each as a chain from data source
 * through repository and use cases to the state objects. Nothing is built by the lambdas here
 * until a type is first asked for, so ApiClient need only be registered by then. They hold the
 * locator by reference, so it must outlive whatever it has registered.
 */
#include "features/profile/profile_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/profile/data/datasources/help_remote_data_source_impl.h"
#include "features/profile/data/datasources/profile_remote_data_source_impl.h"
#include "features/profile/data/repositories/help_repository_impl.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "features/profile/domain/usecases/help_use_cases.h"
#include "features/profile/presentation/states/account_settings_blocs.h"
#include "features/profile/presentation/states/help_hub_cubit.h"
#include "features/profile/presentation/states/notifications_bloc.h"
#include "features/profile/presentation/states/unread_badge_counts.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"

namespace kiru {

void registerProfileDependencies(ServiceLocator &locator)
{
    locator.registerLazySingleton<ProfileRemoteDataSource>(
        [&locator] { return std::make_shared<ProfileRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    // Registered under the interface, so the use cases below depend on ProfileRepository and not
    // on its implementation.
    locator.registerLazySingleton<ProfileRepository>(
        [&locator] { return std::make_shared<ProfileRepositoryImpl>(locator.get<ProfileRemoteDataSource>()); });
    registerLazySingletonOf<UpdateProfileUseCase, ProfileRepository>(locator);
    registerLazySingletonOf<ChangePasswordUseCase, ProfileRepository>(locator);
    registerLazySingletonOf<SavePayoutUseCase, ProfileRepository>(locator);
    registerLazySingletonOf<GetNotificationsUseCase, ProfileRepository>(locator);
    registerLazySingletonOf<GetUnreadCountsUseCase, ProfileRepository>(locator);
    registerLazySingletonOf<MarkAllNotificationsReadUseCase, ProfileRepository>(locator);
    registerLazySingletonOf<MarkNotificationReadUseCase, ProfileRepository>(locator);
    // One shared instance: the counts adapter below and the refresh after notification changes
    // must reach the same cubit, or the badge would miss updates.
    registerLazySingletonOf<UnreadBadgeCubit, GetUnreadCountsUseCase>(locator);
    // The badge's counts as the kit reads them.
    locator.registerLazySingleton<UnreadCounts>(
        [&locator] { return std::make_shared<UnreadBadgeCounts>(locator.get<UnreadBadgeCubit>()); });
    // Factories from here on give each page its own bloc, so that no form state carries over from
    // an earlier visit.
    registerFactoryOf<EditProfileBloc, UpdateProfileUseCase>(locator);
    registerFactoryOf<AccountSecurityBloc, ChangePasswordUseCase>(locator);
    registerFactoryOf<PayoutMethodsBloc, SavePayoutUseCase>(locator);
    // Written out because the last argument is a callback and not a registered type. It looks the
    // cubit up when called, not when the bloc is made.
    locator.registerFactory<NotificationsBloc>([&locator] {
        return std::make_shared<NotificationsBloc>(
            locator.get<GetNotificationsUseCase>(), locator.get<MarkAllNotificationsReadUseCase>(),
            locator.get<MarkNotificationReadUseCase>(), [&locator] { locator.get<UnreadBadgeCubit>()->refresh(); });
    });

    // Help: the article search and the support contacts.
    locator.registerLazySingleton<HelpRemoteDataSource>(
        [&locator] { return std::make_shared<HelpRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<HelpRepository>(
        [&locator] { return std::make_shared<HelpRepositoryImpl>(locator.get<HelpRemoteDataSource>()); });
    registerLazySingletonOf<SearchHelpFaqUseCase, HelpRepository>(locator);
    registerLazySingletonOf<GetSupportContactsUseCase, HelpRepository>(locator);
    // Each cubit is new, while the two use cases it receives are shared.
    registerFactoryOf<HelpHubCubit, SearchHelpFaqUseCase, GetSupportContactsUseCase>(locator);
}

} // namespace kiru
