#include "app/routes/auth_routes.h"

#include "core/navigation/app_paths.h"
#include "core/navigation/route_args.h"
#include "features/webview_bridge/presentation/pages/bridged_web_view_page.h"

namespace kiru {

RouteList authAndBridgeRoutes()
{
    // In this order: "/auth/desktop", "/login", "/register",
    // "/forgot-password", "/reset-password", "/auth/telegram",
    // "/complete-profile" (each added with its page), then "/webview".
    return {
        {QStringLiteral("/webview"),
         [](const RouteState &state) -> QWidget * {
             const BridgedPageArgs args = bridgedPageArgs(state);
             return new BridgedWebViewPage(args.path, args.allowGuest);
         },
         {},
         // Another site path or guest rule is another page, which opens the
         // browser again.
         [](const RouteState &state) {
             const BridgedPageArgs args = bridgedPageArgs(state);
             return args.path + (args.allowGuest ? QStringLiteral(" guest") : QString());
         }},
    };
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
