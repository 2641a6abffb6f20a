#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

class GetAudioStreamInfoUseCase;

// The player's stream request: its phase, the stream of the last successful
// answer (kept while another part loads), the part asked for last and why
// the last request failed.
struct AudioPlayerState {
    AudioListStatus status = AudioListStatus::initial;
    std::optional<AudioStreamInfoEntity> streamInfo;
    int currentPart = 1;
    std::optional<QString> errorMessage;

    // A new status; the stream and the part stay unless given, the message
    // is the one given (so none clears it).
    AudioPlayerState copyWith(AudioListStatus next, std::optional<AudioStreamInfoEntity> info = {},
                              std::optional<int> part = {}, std::optional<QString> message = {}) const;

    bool operator==(const AudioPlayerState &) const = default;
};

struct AudioPlayerLoadRequested {
    int id = 0;
    int part = 1;
    bool operator==(const AudioPlayerLoadRequested &) const = default;
};

struct AudioPlayerPartChanged {
    int id = 0;
    int part = 1;
    bool operator==(const AudioPlayerPartChanged &) const = default;
};

using AudioPlayerEvent = std::variant<AudioPlayerLoadRequested, AudioPlayerPartChanged>;

// Asks the web service for the stream of one part. Requests are not queued
// or numbered: of two that overlap, the answer that arrives last decides.
class AudioPlayerBloc : public Bloc<AudioPlayerEvent, AudioPlayerState> {
public:
    explicit AudioPlayerBloc(std::shared_ptr<GetAudioStreamInfoUseCase> getStreamInfo);

protected:
    void handle(AudioPlayerEvent event) override;

private:
    QCoro::Task<> fetchStream(int id, int part);

    std::shared_ptr<GetAudioStreamInfoUseCase> m_getStreamInfo;
};

} // namespace kiru
