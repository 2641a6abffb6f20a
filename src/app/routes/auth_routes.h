#pragma once

#include <QString>
#include <optional>

#include "core/navigation/app_route.h"

namespace kiru {

// The sign-in pages and the web-view bridge, on the root navigator above the
// shell.
RouteList authAndBridgeRoutes();

// Arguments of the routes above.
QString desktopSignInProvider(const RouteState &state);             // "/auth/desktop"
std::optional<QString> passwordResetToken(const RouteState &state); // "/forgot-password", "/reset-password"

struct BridgedPageArgs {
    QString path;
    bool allowGuest = false;
    bool operator==(const BridgedPageArgs &) const = default;
};
BridgedPageArgs bridgedPageArgs(const RouteState &state); // "/webview"

} // namespace kiru
