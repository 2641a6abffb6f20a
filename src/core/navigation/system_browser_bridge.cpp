/*
 * Opens website pages in the system browser, with the user's session where there is one. Both
 * entry points first pass the path through sitePathTarget and stop when it yields no target. A
 * signed-out user of openBridgedWeb goes to the login page instead, while openSystemBrowserBridge
 * picks between the plain address and the hand-off address.
 */
#include "core/navigation/system_browser_bridge.h"

#include <memory>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_paths.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/website_hand_off.h"
#include "core/platform/url_launcher.h"
#include "core/utils/logging.h"

namespace kiru {

QCoro::Task<QVariant> openBridgedWeb(QWidget *from, QString path)
{
    const std::optional<QString> target = sitePathTarget(path);
    if (!target)
        co_return QVariant(false);
    if (isSignedIn()) {
        const bool opened = co_await openSystemBrowserBridge(from, *target);
        co_return QVariant(opened);
    }
    AppRouter *router = AppRouter::of(from);
    // An invalid QVariant means there was no router to show the login page, unlike the false given
    // for a refused path.
    if (!router)
        co_return QVariant();
    const QString login = loginLocation(*target);
    co_return co_await router->pushForResult(login);
}

QCoro::Task<bool> openSystemBrowserBridge(QWidget *from, QString path, bool allowGuest)
{
    Q_UNUSED(from);
    const std::optional<QString> target = sitePathTarget(path);
    if (!target)
        co_return false;
    const bool signedIn = isSignedIn();
    if (!signedIn && !allowGuest)
        co_return false;

    ServiceLocator &services = appServices();
    const std::shared_ptr<UrlLauncher> launcher = services.get<UrlLauncher>();
    // Each opening gets one of its own.
    const std::shared_ptr<WebsiteHandOff> handOff = services.get<WebsiteHandOff>();
    try {
        // Starts from the plain address, so a permitted guest, or a signed-in user whose token is
        // missing or empty while guests are allowed, needs no further step.
        QUrl address = handOff->buildGuestLoadUri(*target);
        if (signedIn) {
            const std::optional<QString> token = co_await handOff->getAccessToken();
            if (token && !token->isEmpty())
                address = co_await handOff->resolveAuthenticatedLoadUri(*token, *target);
            else if (!allowGuest)
                co_return false;
        }
        // Stays inside the try block: if opening the address throws, the plain page is attempted
        // as well.
        co_return launcher->openUrl(address);
    } catch (...) {
        // The hand-off failed (a refused PDF lookup, no connection): below.
        logSwallowed(lcNav, "could not hand the session to the browser, opening the plain page");
    }
    // The plain page is better than nothing; a failure to open even that
    // reaches the caller.
    co_return launcher->openUrl(handOff->buildGuestLoadUri(*target));
}

} // namespace kiru
