#pragma once

#include <QList>
#include <memory>
#include <variant>

#include "features/audio/presentation/states/audio_load_bloc.h"

namespace kiru {

class GetAudioBooksUseCase;

// Every audio book of the marketplace, in the service's order.
using AudioListState = AudioLoadState<QList<AudioBookEntity>>;

struct AudioListLoadRequested {
    bool operator==(const AudioListLoadRequested &) const = default;
};

struct AudioListRefreshRequested {
    bool quiet = false; // no loading view over the list shown
    bool operator==(const AudioListRefreshRequested &) const = default;
};

using AudioListEvent = std::variant<AudioListLoadRequested, AudioListRefreshRequested>;

// The marketplace list, loaded whole; the page searches, filters and sorts
// it. Loading and refreshing are the same work.
class AudioListBloc : public AudioLoadBloc<AudioListEvent, QList<AudioBookEntity>> {
public:
    explicit AudioListBloc(std::shared_ptr<GetAudioBooksUseCase> getAudioBooks);

protected:
    QCoro::Task<Result<QList<AudioBookEntity>>> fetch(const AudioListEvent &event) override;

private:
    std::shared_ptr<GetAudioBooksUseCase> m_getAudioBooks;
};

} // namespace kiru
