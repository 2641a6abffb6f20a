#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/navigation/route_state.h"

namespace kiru {

// What the redirect needs to know of the sign-in state.
struct SessionSnapshot {
    // False while the session check runs (status unknown or loading).
    bool settled = false;
    bool signedIn = false;
    bool needsProfile = false;
};

// Reads the current sign-in state; no value when it cannot be read.
using SessionReader = std::function<std::optional<SessionSnapshot>()>;

// The app's redirect, for every navigation and refresh: old website
// addresses become app paths; signed-out users go to sign-in for paths that
// need an account (nothing redirects while the session check runs: its end
// runs the redirect again); incomplete profiles go to
// profile completion; signed-in users leave the sign-in pages for where they
// were going.
std::optional<QString> appRedirect(const RouteState &state, const SessionReader &readSession);

} // namespace kiru
