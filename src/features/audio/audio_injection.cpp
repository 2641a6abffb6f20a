/*
 * Wires the audio feature into the service locator in layers: the data source over the API client,
 * the repository over the data source, the use cases over the repository and the state holders
 * over their use cases. Nothing is built here; an object and what it depends on are made when
 * first asked for.
 */
#include "features/audio/audio_injection.h"

#include "core/di/registration.h"
#include "core/network/api_client.h"
#include "features/audio/data/datasources/audio_remote_data_source.h"
#include "features/audio/data/repositories/audio_repository_impl.h"
#include "features/audio/domain/usecases/audio_use_cases.h"
#include "features/audio/presentation/states/audio_detail_bloc.h"
#include "features/audio/presentation/states/audio_form_bloc.h"
#include "features/audio/presentation/states/audio_list_bloc.h"
#include "features/audio/presentation/states/audio_player_bloc.h"
#include "features/audio/presentation/states/my_audio_bloc.h"

namespace kiru {

void registerAudioDependencies(ServiceLocator &locator)
{
    // The closures keep a reference to the locator, so it must outlive its registrations.
    // ApiClient is looked up when the closure runs, so it may be registered later than this, but
    // before the first use.
    locator.registerLazySingleton<AudioRemoteDataSource>(
        [&locator] { return std::make_shared<AudioRemoteDataSourceImpl>(locator.get<ApiClient>()); });
    locator.registerLazySingleton<AudioRepository>(
        [&locator] { return std::make_shared<AudioRepositoryImpl>(locator.get<AudioRemoteDataSource>()); });
    registerLazySingletonOf<GetAudioBooksUseCase, AudioRepository>(locator);
    registerLazySingletonOf<GetAudioDetailsUseCase, AudioRepository>(locator);
    registerLazySingletonOf<GetMyAudioUseCase, AudioRepository>(locator);
    registerLazySingletonOf<CreateAudioUseCase, AudioRepository>(locator);
    registerLazySingletonOf<GetAudioStreamInfoUseCase, AudioRepository>(locator);
    // Factories rather than singletons, so that pages do not share a state holder.
    registerFactoryOf<AudioListBloc, GetAudioBooksUseCase>(locator);
    registerFactoryOf<AudioDetailBloc, GetAudioDetailsUseCase>(locator);
    registerFactoryOf<MyAudioBloc, GetMyAudioUseCase>(locator);
    registerFactoryOf<AudioFormBloc, CreateAudioUseCase>(locator);
    registerFactoryOf<AudioPlayerBloc, GetAudioStreamInfoUseCase>(locator);
}

} // namespace kiru
