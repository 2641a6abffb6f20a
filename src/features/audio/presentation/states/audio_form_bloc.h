#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

class CreateAudioUseCase;

struct AudioFormState {
    AudioFormStatus status = AudioFormStatus::initial;
    // The audio book the last successful submission created.
    std::optional<int> savedAudioBookId;
    // Of the last failed submission.
    std::optional<QString> errorMessage;

    bool operator==(const AudioFormState &) const = default;
};

struct AudioFormSubmitRequested {
    CreateAudioParams params;
    bool operator==(const AudioFormSubmitRequested &) const = default;
};

using AudioFormEvent = std::variant<AudioFormSubmitRequested>;

// Submits a new audio book for review.
class AudioFormBloc : public Bloc<AudioFormEvent, AudioFormState> {
public:
    explicit AudioFormBloc(std::shared_ptr<CreateAudioUseCase> create);

protected:
    void handle(AudioFormEvent event) override;

private:
    QCoro::Task<> submit(CreateAudioParams params);

    std::shared_ptr<CreateAudioUseCase> m_create;
};

} // namespace kiru
