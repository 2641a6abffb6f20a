#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

#include "core/network/failure.h"
#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

// The state of an audio page that shows one load: its phase, the value of
// the last successful load (kept through later loads and failures) and the
// message of the last failed one.
template <typename Value> struct AudioLoadState {
    AudioListStatus status = AudioListStatus::initial;
    Value data{};
    std::optional<QString> errorMessage;

    // A new status; the value stays unless given, the message is the one
    // given (so none clears it).
    AudioLoadState copyWith(AudioListStatus next, std::optional<Value> newData = {},
                            std::optional<QString> message = {}) const
    {
        AudioLoadState copy;
        copy.status = next;
        copy.data = newData ? std::move(*newData) : data;
        copy.errorMessage = std::move(message);
        return copy;
    }

    bool operator==(const AudioLoadState &) const = default;
};

// The state holder of such a page: every event is a load through `fetch`,
// which shows loading, then the value or the failure. The newest load wins:
// the answer of a load that a later one replaced is dropped.
template <typename Event, typename Value> class AudioLoadBloc : public Bloc<Event, AudioLoadState<Value>> {
protected:
    virtual QCoro::Task<Result<Value>> fetch(const Event &event) = 0;

    void handle(Event event) override { load(std::move(event)); }

private:
    QCoro::Task<> load(Event event)
    {
        auto self = this->keepAlive();
        const LatestRequest::Ticket ticket = m_loads.start();
        this->emit(this->state().copyWith(AudioListStatus::loading));
        const Result<Value> result = co_await fetch(event);
        if (!ticket.isCurrent())
            co_return;
        if (result.isLeft())
            this->emit(this->state().copyWith(AudioListStatus::failure, std::nullopt, result.left().message));
        else
            this->emit(this->state().copyWith(AudioListStatus::success, result.right()));
    }

    LatestRequest m_loads;
};

} // namespace kiru
