#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

#include "core/network/failure.h"
#include "core/state/latest_request.h"
#include "core/state/settled_reload.h"
#include "core/state/state_holder.h"

namespace kiru {

// The statuses a loaded state passes through; each holder's enum spells its
// own (`loading` or `Loading`).
template <typename Status> struct ListStatuses {
    Status loading;
    Status success;
    Status failure;
};

// The state holder of content read from the web service (a list, a
// dashboard's figures) that the page loads, reloads quietly when it is shown
// again after a change (QuietRefresh), and acts on (an item removed, a bid
// placed). The holder keeps its own events and handle(); its steps call
// load() and act() with what is the feature's own: the request, how the
// answer goes into the state, what an accepted action writes.
//
// State needs `status`, `errorMessage` (std::optional<QString>) and
// `refreshNotice` (RefreshNotice); act() needs `isActionLoading` too. An
// `actionMessage` (std::optional<QString>), where the state has one, carries
// an action's outcome.
template <typename Event, typename State> class ListHolder : public Bloc<Event, State> {
public:
    using Status = decltype(State::status);

    explicit ListHolder(ListStatuses<Status> statuses) : m_statuses(statuses) {}

    // The last load succeeded: there is content on show.
    bool isShown() const { return this->state().status == m_statuses.success; }

protected:
    struct NoStep {
        void operator()(State &) const {}
    };

    // Reads the content. The loading state comes first (the content stays in
    // the state, out of sight), unless the load is quiet, or reads again
    // after an accepted action (reloadAfterAction), and content is shown;
    // `prepare` adds the feature's own changes to it. `fetch()`
    // returns a QCoro::Task<Result<T>>; its answer settles as a reload
    // (settledReload): an older success is dropped once a newer one was
    // shown, a success goes into the state through `show(state, value)`, a
    // failure shows the error view only when nothing is shown and is
    // otherwise reported through `refreshNotice`, the content kept.
    template <typename Fetch, typename Show, typename Prepare = NoStep>
    QCoro::Task<> load(bool quiet, Fetch fetch, Show show, Prepare prepare = {})
    {
        auto self = this->keepAlive();
        const LatestRequest::Ticket ticket = m_loads.start();
        if (!((quiet || m_afterAction) && isShown())) {
            State loading = this->state();
            loading.status = m_statuses.loading;
            loading.errorMessage.reset();
            clearOutcome(loading);
            prepare(loading);
            this->emit(std::move(loading));
        }

        const auto result = co_await fetch();
        State done = this->state();
        done.errorMessage.reset();
        const ListStatuses<Status> statuses = m_statuses;
        const auto next = settledReload(
            ticket, result, std::move(done), isShown(),
            [&](State &shown, const auto &value) {
                shown.status = statuses.success;
                show(shown, value);
            },
            [&](State &shown, const QString &message) {
                shown.status = statuses.failure;
                shown.errorMessage = message;
            });
        if (next)
            this->emit(*next);
    }

    // Sends an action on the content: `isActionLoading` while it is on its
    // way, the last outcome cleared. `send()` returns a
    // QCoro::Task<Result<T>>. A refusal's message goes to `actionMessage`
    // (to `errorMessage` in a state without one) and changes nothing else;
    // an acceptance goes into the state through `accepted(state, value)`,
    // and then `thenAdd`, when given, is added (the content read again, in
    // place: reloadAfterAction).
    template <typename Send, typename Accepted>
    QCoro::Task<> act(Send send, Accepted accepted, std::optional<Event> thenAdd = std::nullopt)
    {
        auto self = this->keepAlive();
        State sending = this->state();
        sending.errorMessage.reset();
        sending.isActionLoading = true;
        clearOutcome(sending);
        this->emit(std::move(sending));

        const auto result = co_await send();
        State done = this->state();
        done.errorMessage.reset();
        done.isActionLoading = false;
        if (result.isLeft()) {
            if constexpr (requires { done.actionMessage = QString(); })
                done.actionMessage = result.left().message;
            else
                done.errorMessage = result.left().message;
            this->emit(std::move(done));
            co_return;
        }
        accepted(done, result.right());
        this->emit(std::move(done));
        if (thenAdd)
            reloadAfterAction(std::move(*thenAdd));
    }

    // Adds the event that reads the content again after an action was
    // accepted. The content stays on show until the answer comes: a loading
    // view in its place would take the card the user acted on, with the
    // focus and the scroll place, away.
    void reloadAfterAction(Event reload)
    {
        // Handlers start their loads at once (tasks run up to their first
        // wait), so the mark is read before add() returns.
        m_afterAction = true;
        this->add(std::move(reload));
        m_afterAction = false;
    }

    // New criteria (a search text, a filter): no answer to a load started
    // so far may change the state any more.
    void cancelLoads() { m_loads.cancel(); }

    // What a new load or action clears of the last action's outcome: the
    // `actionMessage`, where the state has one. A holder with more to clear
    // (a flag an accepted action set) overrides it.
    virtual void clearOutcome(State &state) const
    {
        if constexpr (requires { state.actionMessage.reset(); })
            state.actionMessage.reset();
    }

private:
    ListStatuses<Status> m_statuses;
    LatestRequest m_loads;
    bool m_afterAction = false;
};

} // namespace kiru
