#pragma once

#include <QString>
#include <optional>

#include "core/network/failure.h"
#include "core/state/latest_request.h"

namespace kiru {

// The state a reload's answer leads to, as `ticket.settle` decides: a
// success goes in through `showContent(state, value)`, a failure with
// nothing on show through `showError(state, message)`, and a failure while
// content is shown keeps the state and reports the message through its
// `refreshNotice` (a RefreshNotice). No state when the answer changes
// nothing (a newer load decides).
template <typename State, typename Value, typename ShowContent, typename ShowError>
std::optional<State> settledReload(const LatestRequest::Ticket &ticket, const Result<Value> &result, State state,
                                   bool shown, ShowContent showContent, ShowError showError)
{
    switch (ticket.settle(result.isRight(), shown)) {
    case LatestRequest::Outcome::Drop:
        return std::nullopt;
    case LatestRequest::Outcome::ShowContent:
        showContent(state, result.right());
        break;
    case LatestRequest::Outcome::ShowError:
        showError(state, result.left().message);
        break;
    case LatestRequest::Outcome::ShowMessage:
        state.refreshNotice.report(result.left().message);
        break;
    }
    return state;
}

} // namespace kiru
