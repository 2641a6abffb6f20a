/*
 * Loads one audio book by its id: the base class runs each load and this class supplies the fetch,
 * with an optional value so that the state can start without a book.
 */
#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "features/audio/presentation/states/audio_load_bloc.h"

namespace kiru {

class GetAudioDetailsUseCase;

// One audio book; none until a load has succeeded.
using AudioDetailState = AudioLoadState<std::optional<AudioBookDetailEntity>>;

struct AudioDetailLoadRequested {
    int id = 0;
    bool operator==(const AudioDetailLoadRequested &) const = default;
};

using AudioDetailEvent = std::variant<AudioDetailLoadRequested>;

class AudioDetailBloc : public AudioLoadBloc<AudioDetailEvent, std::optional<AudioBookDetailEntity>> {
public:
    explicit AudioDetailBloc(std::shared_ptr<GetAudioDetailsUseCase> getDetails);

protected:
    // A successful fetch gives a filled optional; the empty one is the state's value before the
    // first success.
    QCoro::Task<Result<std::optional<AudioBookDetailEntity>>> fetch(const AudioDetailEvent &event) override;

private:
    std::shared_ptr<GetAudioDetailsUseCase> m_getDetails;
};

} // namespace kiru
