#pragma once

#include <QList>
#include <memory>
#include <variant>

#include "features/audio/presentation/states/audio_load_bloc.h"

namespace kiru {

class GetMyAudioUseCase;

// The signed-in user's submissions, in the service's order.
using MyAudioState = AudioLoadState<QList<MyAudioItemEntity>>;

struct MyAudioLoadRequested {
    bool operator==(const MyAudioLoadRequested &) const = default;
};

struct MyAudioRefreshRequested {
    bool quiet = false; // no loading view over the list shown
    bool operator==(const MyAudioRefreshRequested &) const = default;
};

using MyAudioEvent = std::variant<MyAudioLoadRequested, MyAudioRefreshRequested>;

// Feeds "/audio/mine" and the audio page's "My library" tab.
class MyAudioBloc : public AudioLoadBloc<MyAudioEvent, QList<MyAudioItemEntity>> {
public:
    explicit MyAudioBloc(std::shared_ptr<GetMyAudioUseCase> getMyAudio);

protected:
    QCoro::Task<Result<QList<MyAudioItemEntity>>> fetch(const MyAudioEvent &event) override;

private:
    std::shared_ptr<GetMyAudioUseCase> m_getMyAudio;
};

} // namespace kiru
