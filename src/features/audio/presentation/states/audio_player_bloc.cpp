/*
 * Turns player events into states: a loading state at once, then success or failure when the
 * awaited use case answers.
 */
#include "features/audio/presentation/states/audio_player_bloc.h"

#include "features/audio/domain/usecases/audio_use_cases.h"

namespace kiru {

AudioPlayerState AudioPlayerState::copyWith(AudioListStatus next, std::optional<AudioStreamInfoEntity> info,
                                            std::optional<int> part, std::optional<QString> message) const
{
    AudioPlayerState copy;
    copy.status = next;
    copy.streamInfo = info ? std::move(*info) : streamInfo;
    copy.currentPart = part.value_or(currentPart);
    copy.errorMessage = std::move(message);
    return copy;
}

AudioPlayerBloc::AudioPlayerBloc(std::shared_ptr<GetAudioStreamInfoUseCase> getStreamInfo)
    : m_getStreamInfo(std::move(getStreamInfo))
{
}

void AudioPlayerBloc::handle(AudioPlayerEvent event)
{
    // Loading and changing the part take the same steps.
    std::visit([this](const auto &request) { fetchStream(request.id, request.part); }, event);
}

QCoro::Task<> AudioPlayerBloc::fetchStream(int id, int part)
{
    // Kept in the coroutine frame across the co_await, because the lines after it still use this
    // object.
    auto self = keepAlive();
    emit(state().copyWith(AudioListStatus::loading, std::nullopt, part));
    const Result<AudioStreamInfoEntity> result = co_await m_getStreamInfo->call(id, part);
    // A failure passes no part, so the one in the state at that moment stays. A success sets its
    // own part again, which keeps stream and part matched when requests for parts 2 and 3 overlap.
    if (result.isLeft())
        emit(state().copyWith(AudioListStatus::failure, std::nullopt, std::nullopt, result.left().message));
    else
        emit(state().copyWith(AudioListStatus::success, result.right(), part));
}

} // namespace kiru
