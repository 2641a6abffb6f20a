/*
 * Connects the audio pages' state holders to their use cases. The three loading blocs supply only
 * `fetch`; the `load` coroutine of AudioLoadBloc awaits it and settles the result as content, an
 * error or a notice. The form bloc has no such base and emits its own saving, success and failure
 * states.
 */
#include "features/audio/domain/usecases/audio_use_cases.h"
#include "features/audio/presentation/states/audio_detail_bloc.h"
#include "features/audio/presentation/states/audio_form_bloc.h"
#include "features/audio/presentation/states/audio_list_bloc.h"
#include "features/audio/presentation/states/my_audio_bloc.h"

namespace kiru {

AudioListBloc::AudioListBloc(std::shared_ptr<GetAudioBooksUseCase> getAudioBooks)
    : m_getAudioBooks(std::move(getAudioBooks))
{
}

// Both events fetch alike; `quiet` is read by the base's `load`.
QCoro::Task<Result<QList<AudioBookEntity>>> AudioListBloc::fetch(const AudioListEvent &)
{
    return m_getAudioBooks->call();
}

MyAudioBloc::MyAudioBloc(std::shared_ptr<GetMyAudioUseCase> getMyAudio) : m_getMyAudio(std::move(getMyAudio)) {}

QCoro::Task<Result<QList<MyAudioItemEntity>>> MyAudioBloc::fetch(const MyAudioEvent &)
{
    return m_getMyAudio->call();
}

AudioDetailBloc::AudioDetailBloc(std::shared_ptr<GetAudioDetailsUseCase> getDetails)
    : m_getDetails(std::move(getDetails))
{
}

QCoro::Task<Result<std::optional<AudioBookDetailEntity>>> AudioDetailBloc::fetch(const AudioDetailEvent &event)
{
    const int id = std::get<AudioDetailLoadRequested>(event).id;
    const Result<AudioBookDetailEntity> result = co_await m_getDetails->call(id);
    using DetailResult = Result<std::optional<AudioBookDetailEntity>>;
    // The use case yields a plain entity, so either side is wrapped anew for the optional value.
    if (result.isLeft())
        co_return DetailResult::left(result.left());
    co_return DetailResult::right(result.right());
}

AudioFormBloc::AudioFormBloc(std::shared_ptr<CreateAudioUseCase> create) : m_create(std::move(create)) {}

void AudioFormBloc::handle(AudioFormEvent event)
{
    submit(std::get<AudioFormSubmitRequested>(std::move(event)).params);
}

QCoro::Task<> AudioFormBloc::submit(CreateAudioParams params)
{
    // Held in the coroutine frame past the await, as the emits below still use this object.
    auto self = keepAlive();
    // The earlier id survives saving and failure: after book 7, a failed second submission still
    // carries 7 beside its message.
    emit(AudioFormState{AudioFormStatus::saving, state().savedAudioBookId, std::nullopt});
    const Result<int> result = co_await m_create->call(std::move(params));
    if (result.isLeft())
        emit(AudioFormState{AudioFormStatus::failure, state().savedAudioBookId, result.left().message});
    else
        emit(AudioFormState{AudioFormStatus::success, result.right(), std::nullopt});
}

} // namespace kiru
