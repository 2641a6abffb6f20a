#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <variant>

#include "core/network/failure.h"
#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

// The state of an audio page that shows one load: its phase, the value of
// the last successful load (kept through later loads and failures) and the
// message of the last failed one.
template <typename Value> struct AudioLoadState {
    AudioListStatus status = AudioListStatus::initial;
    Value data{};
    std::optional<QString> errorMessage;
    // A reload that failed while the value was shown.
    RefreshNotice refreshNotice;

    // A new status; the value stays unless given, the message is the one
    // given (so none clears it).
    AudioLoadState copyWith(AudioListStatus next, std::optional<Value> newData = {},
                            std::optional<QString> message = {}) const
    {
        AudioLoadState copy;
        copy.status = next;
        copy.data = newData ? std::move(*newData) : data;
        copy.errorMessage = std::move(message);
        copy.refreshNotice = refreshNotice;
        return copy;
    }

    bool operator==(const AudioLoadState &) const = default;
};

// The state holder of such a page: every event is a load through `fetch`,
// which shows loading (not for a request marked `quiet` while a value is
// shown), then the value or the failure. Loads settle as reloads of one
// value: an older answer is dropped only once a newer one succeeded, and a
// failure while a value is shown keeps it and reports its message.
template <typename Event, typename Value> class AudioLoadBloc : public Bloc<Event, AudioLoadState<Value>> {
protected:
    virtual QCoro::Task<Result<Value>> fetch(const Event &event) = 0;

    void handle(Event event) override { load(std::move(event)); }

private:
    static bool isQuiet(const Event &event)
    {
        return std::visit(
            [](const auto &request) {
                if constexpr (requires { request.quiet; })
                    return bool(request.quiet);
                else
                    return false;
            },
            event);
    }

    QCoro::Task<> load(Event event)
    {
        auto self = this->keepAlive();
        const LatestRequest::Ticket ticket = m_loads.start();
        if (!(isQuiet(event) && this->state().status == AudioListStatus::success))
            this->emit(this->state().copyWith(AudioListStatus::loading));
        const Result<Value> result = co_await fetch(event);
        switch (ticket.settle(result.isRight(), this->state().status == AudioListStatus::success)) {
        case LatestRequest::Outcome::Drop:
            co_return;
        case LatestRequest::Outcome::ShowContent:
            this->emit(this->state().copyWith(AudioListStatus::success, result.right()));
            break;
        case LatestRequest::Outcome::ShowError:
            this->emit(this->state().copyWith(AudioListStatus::failure, std::nullopt, result.left().message));
            break;
        case LatestRequest::Outcome::ShowMessage: {
            AudioLoadState<Value> kept = this->state();
            kept.refreshNotice.report(result.left().message);
            this->emit(kept);
            break;
        }
        }
    }

    LatestRequest m_loads;
};

} // namespace kiru
