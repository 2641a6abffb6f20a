#include "app/routes/auth_routes.h"

#include "core/navigation/app_paths.h"
#include "core/navigation/route_args.h"

namespace kiru {

RouteList authAndBridgeRoutes()
{
    // Rows are added with their pages: "/auth/desktop", "/login", "/register",
    // "/forgot-password", "/reset-password", "/auth/telegram",
    // "/complete-profile", "/webview".
    return {};
}

QString desktopSignInProvider(const RouteState &state)
{
    return queryText(state, QStringLiteral("provider"), QStringLiteral("email"));
}

std::optional<QString> passwordResetToken(const RouteState &state)
{
    return state.query(QStringLiteral("token"));
}

BridgedPageArgs bridgedPageArgs(const RouteState &state)
{
    std::optional<QString> path = sitePathTarget(state.query(QStringLiteral("path")));
    if (!path && state.extra.typeId() == QMetaType::QString)
        path = sitePathTarget(state.extra.toString());
    return {path.value_or(QStringLiteral("/dashboard")), queryFlag(state, QStringLiteral("public"))};
}

} // namespace kiru
