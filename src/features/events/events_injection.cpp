/*
 * Registers the events feature with the service locator, from the data source through the
 * repository and use cases up to the blocs. The shared layers are lazy singletons registered under
 * their interfaces or own types, and the blocs are factories.
 */
#include "features/events/events_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/events/data/datasources/events_remote_data_source.h"
#include "features/events/data/repositories/events_repository_impl.h"
#include "features/events/domain/usecases/attend_event_use_case.h"
#include "features/events/domain/usecases/get_event_use_case.h"
#include "features/events/domain/usecases/get_events_use_case.h"
#include "features/events/presentation/states/event_detail_bloc.h"
#include "features/events/presentation/states/events_bloc.h"

namespace kiru {

void registerEventsDependencies(ServiceLocator &locator)
{
    // The lambda keeps a reference to the locator and resolves ApiClient only when it runs, so the
    // locator must still exist then.
    locator.registerLazySingleton<EventsRemoteDataSource>(
        [&locator] { return std::make_shared<EventsRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<EventsRepository>(
        [&locator] { return std::make_shared<EventsRepositoryImpl>(locator.get<EventsRemoteDataSource>()); });
    registerLazySingletonOf<AttendEventUseCase, EventsRepository>(locator);
    registerLazySingletonOf<GetEventUseCase, EventsRepository>(locator);
    registerLazySingletonOf<GetEventsUseCase, EventsRepository>(locator);
    // The detail page closes its bloc when it is destroyed, so a shared instance would be closed
    // under any other page using it.
    registerFactoryOf<EventDetailBloc, GetEventUseCase, AttendEventUseCase>(locator);
    registerFactoryOf<EventsBloc, GetEventsUseCase>(locator);
}

} // namespace kiru
