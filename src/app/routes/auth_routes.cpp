/*
 * Lists the routes that stand outside the shell's branches, with a page builder for each and,
 * where the query decides what the page is, a key builder. Page builders and key builders read the
 * route through the same helpers at the end, so a page and its key cannot disagree about the
 * provider, the reset token or the site path.
 */
#include "app/routes/auth_routes.h"

#include "core/navigation/app_paths.h"
#include "core/navigation/route_args.h"
#include "features/auth/presentation/pages/complete_profile_page.h"
#include "features/auth/presentation/pages/desktop_sign_in_page.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/login_page.h"
#include "features/auth/presentation/pages/register_page.h"
#include "features/auth/presentation/pages/telegram_auth_web_view_page.h"
#include "features/webview_bridge/presentation/pages/bridged_web_view_page.h"

namespace kiru {

RouteList authAndBridgeRoutes()
{
    // Both recovery addresses share this builder; the token, or its absence, is handed to the page
    // as it was read.
    const PageBuilder passwordRecovery = [](const RouteState &state, QWidget *parent) -> QWidget * {
        return new ForgotPasswordPage(passwordResetToken(state), parent);
    };
    // Another reset token is another recovery, on a fresh page.
    const PageKeyBuilder byResetToken = [](const RouteState &state) {
        // A missing token and an empty one give the same key.
        return passwordResetToken(state).value_or(QString());
    };
    return {
        {QStringLiteral("/auth/desktop"),
         [](const RouteState &state, QWidget *parent) -> QWidget * {
             return new DesktopSignInPage(desktopSignInProvider(state), parent);
         },
         {},
         desktopSignInProvider},
        {QStringLiteral("/login"),
         [](const RouteState &, QWidget *parent) -> QWidget * { return new LoginPage(parent); },
         {},
         {}},
        {QStringLiteral("/register"),
         [](const RouteState &, QWidget *parent) -> QWidget * { return new RegisterPage(parent); },
         {},
         {}},
        {QStringLiteral("/forgot-password"), passwordRecovery, {}, byResetToken},
        {QStringLiteral("/reset-password"), passwordRecovery, {}, byResetToken},
        {QStringLiteral("/auth/telegram"),
         [](const RouteState &, QWidget *parent) -> QWidget * { return new TelegramAuthWebViewPage(parent); },
         {},
         {}},
        {QStringLiteral("/complete-profile"),
         [](const RouteState &, QWidget *parent) -> QWidget * { return new CompleteProfilePage(parent); },
         {},
         {}},
        {QStringLiteral("/webview"),
         [](const RouteState &state, QWidget *parent) -> QWidget * {
             const BridgedPageArgs args = bridgedPageArgs(state);
             return new BridgedWebViewPage(args.path, args.allowGuest, std::nullopt, parent);
         },
         {},
         // Another site path or guest rule is another page, which opens the
         // browser again.
         [](const RouteState &state) {
             const BridgedPageArgs args = bridgedPageArgs(state);
             // The suffix keeps the two guest rules apart: "/dashboard" becomes "/dashboard guest"
             // when guests are allowed.
             return args.path + (args.allowGuest ? QStringLiteral(" guest") : QString());
         }},
    };
}

// Serves as both the page's argument and the route's key, so another provider is another page.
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
    // The query's path is tried first. A string passed as the route's extra is used only when that
    // gives no target, and "/dashboard" when neither does. Both sources go through sitePathTarget;
    // the fallback does not.
    std::optional<QString> path = sitePathTarget(state.query(QStringLiteral("path")));
    if (!path && state.extra.typeId() == QMetaType::QString)
        path = sitePathTarget(state.extra.toString());
    return {path.value_or(QStringLiteral("/dashboard")), queryFlag(state, QStringLiteral("public"))};
}

} // namespace kiru
