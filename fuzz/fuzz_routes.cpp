// App locations from outside (links, notification targets, a `next`, old
// website addresses) through the real route tables and the app's redirect:
// a page behind sign-in is never reached without it, and nothing handed to
// the website's bridge leaves the web service's origin.

#include <QApplication>
#include <QLabel>

#include "app/app_redirect.h"
#include "app/legacy_web_redirect.h"
#include "app/router_setup.h"
#include "core/constants/app_config.h"
#include "core/navigation/app_location.h"
#include "core/navigation/app_paths.h"
#include "core/navigation/app_router.h"
#include "core/navigation/notification_targets.h"
#include "core/network/api_client.h"
#include "core/utils/text_format.h"
#include "features/webview_bridge/data/datasources/webview_bridge_remote_data_source.h"
#include "fuzz_support.h"

using namespace kiru;
using namespace kiru::fuzz;

namespace {

// The host is repeated as a literal in checkBridgeTarget, so the two have to change together.
const QString kBase = QStringLiteral("https://kirubooks.example");

struct Routers {
    std::unique_ptr<AppRouter> signedOut;
    std::unique_ptr<AppRouter> signedIn;
    std::unique_ptr<WebviewBridgeRemoteDataSource> bridge;
};

// Filled by LLVMFuzzerInitialize before the first input and shared by all inputs. It is never
// deleted, so the routers are not torn down at exit.
Routers *routers = nullptr;

std::unique_ptr<AppRouter> routerFor(SessionSnapshot session)
{
    // The session is captured by value: the reader outlives this call, and each router keeps the
    // same session for the whole run.
    RouterConfig config = routerConfig(appRouteTables(), [session] { return std::optional<SessionSnapshot>(session); });
    config.errorBuilder = [](const RouteState &) { return new QLabel; };
    return std::make_unique<AppRouter>(std::move(config));
}

// The website address the bridge opens for a path, when it takes the path.
void checkBridgeTarget(const QString &path)
{
    const std::optional<QString> target = sitePathTarget(path);
    // A path the bridge does not take is a valid outcome, so there is nothing to check.
    if (!target)
        return;
    require(isSingleSlashRelativePath(*target) && !containsControlCharacters(*target),
            "a site path is one plain path on the site", *target);
    for (const QUrl &url : {routers->bridge->buildGuestLoadUri(*target)}) {
        // QUrl gives port -1 when the address names none, so an explicit port fails even on the
        // right host. The user info must be empty as well, since text before an "@" would leave
        // the host unchanged.
        require(url.scheme() == QLatin1String("https") && url.host() == QLatin1String("kirubooks.example") &&
                    url.port() == -1 && url.userInfo().isEmpty(),
                "the bridge never leaves the base origin", url.toString());
    }
}

// Where a location ends for a user who is not signed in. (While the session
// check runs nothing redirects; its end runs the redirect again.)
void checkGate(AppRouter &router, const QString &location)
{
    const AppRouter::Resolution resolution = router.resolve(location, QVariant());
    const RouteState &state = resolution.state;
    if (resolution.failed) {
        // The error page opens the website's page of the location.
        checkBridgeTarget(state.fullLocation());
        return;
    }
    // For such a path appRedirect answers with the login location, so the state reached here must
    // already be a different page.
    require(!isAuthedAppPath(state.path()), "a page behind sign-in is never reached without it",
            location + QLatin1String(" -> ") + state.fullLocation());
    // Mirrors signInFirst, which lets a guest stay on /webview only with public=1 and sends any
    // other value, or none, to sign-in.
    if (state.matchedLocation == QLatin1String("/webview"))
        require(state.query(QStringLiteral("public")) == QLatin1String("1"), "a guest opens only public website pages",
                location + QLatin1String(" -> ") + state.fullLocation());
    for (const MatchedRoute &matched : resolution.match.chain) {
        // pageKey may be unset, hence the test. Its result is dropped: building a key from any
        // state only has to succeed.
        if (matched.route->pageKey)
            matched.route->pageKey(state);
    }
}

void checkLocation(const QString &text)
{
    const AppLocation location = AppLocation::parse(text);
    // The second reading is compared with the first and not with the raw text, which parsing may
    // have normalised.
    const AppLocation again = AppLocation::parse(location.toString());
    require(again.toString() == location.toString() && again.queryPairs() == location.queryPairs(),
            "a parsed location reads the same again", text);

    checkGate(*routers->signedOut, text);
    const AppRouter::Resolution signedIn = routers->signedIn->resolve(text, QVariant());
    const QString landing = signedIn.state.path();
    // Browsers read a backslash after the first slash as another slash, so "/\" is refused along
    // with "//".
    if (!signedIn.failed)
        require(landing.startsWith(QLatin1Char('/')) && !landing.startsWith(QLatin1String("//")) &&
                    !landing.startsWith(QLatin1String("/\\")),
                "the redirect sends a signed-in user only to a path of the app", text);
    // destinationOf wraps a `next` that is no app path in /webview, with the target in `path`. A
    // missing `path` is checked as an empty text.
    if (signedIn.state.matchedLocation == QLatin1String("/webview"))
        checkBridgeTarget(signedIn.state.query(QStringLiteral("path")).value_or(QString()));

    if (const std::optional<QString> legacy = legacyWebRedirect(text)) {
        require(isSingleSlashRelativePath(*legacy) && isNativeAppPath(AppLocation::parse(*legacy).path()),
                "an old website address becomes an app path", text + QLatin1String(" -> ") + *legacy);
    }
    const QString path = AppLocation::parse(text).path();
    // appRedirect tries the old website addresses before the sign-in gate for any path that is not
    // native. A path behind sign-in that was missing from the native ones would take that way
    // first.
    if (isAuthedAppPath(path))
        require(isNativeAppPath(path), "every path behind sign-in is a path of the app", path);
}

void checkNotification(const QString &link, const QString &type)
{
    const std::optional<QString> route = notificationRoute(link, type);
    if (!route)
        return;
    require(isSingleSlashRelativePath(*route), "a notification leads only to an app location", *route);
    const AppLocation location = AppLocation::parse(*route);
    if (location.path() == QLatin1String("/webview")) {
        const std::optional<QString> target = location.query(QStringLiteral("path"));
        // The value is tested before it is dereferenced, and the next line may use it because
        // require does not return on failure.
        require(target && sitePathTarget(*target).has_value(), "a bridged notification names a site path", *route);
        checkBridgeTarget(*target);
    } else {
        require(isNativeAppPath(location.path()), "a notification opens an app page", *route);
    }
    // The same route is followed without a session, so a notification cannot lead a guest past
    // sign-in.
    checkGate(*routers->signedOut, *route);
}

void checkBuiltLocation(const QString &path, const QString &key, const QString &value)
{
    // A "?" or "#" in the path would itself begin the query or the fragment, and the pairs could
    // not be compared.
    if (key.isEmpty() || path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('#')))
        return;
    const QueryPairs pairs{{key, value}};
    const AppLocation built = AppLocation::build(path, pairs);
    // A value such as "a&b=c" must come back as one pair and not split into two.
    require(AppLocation::parse(built.toString()).queryPairs() == pairs, "query values survive encoding",
            key + QLatin1Char('=') + value);
    const QString login = loginLocation(path);
    require(AppLocation::parse(login).query(QStringLiteral("next")) == path, "`next` carries its target whole", path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because the application must outlive this function. It is created before the
    // routers, whose pages are widgets.
    static QApplication app(*argc, *argv);
    AppConfig::overrideApiBaseUrl(kBase);
    routers = new Routers;
    // The two sessions differ only in their second value, signed in or not.
    routers->signedOut = routerFor(SessionSnapshot{true, false, false});
    routers->signedIn = routerFor(SessionSnapshot{true, true, false});
    routers->bridge = std::make_unique<WebviewBridgeRemoteDataSource>(
        std::make_shared<ApiClient>(QUrl(kBase), std::shared_ptr<SecureStore>()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The order of the takes decides what the bytes of a saved input mean, and restAsText must
    // come last because it leaves nothing behind.
    const QString first = takeText(input);
    const QString second = takeText(input, 128);
    const QString third = restAsText(input);
    checkLocation(first);
    checkBridgeTarget(first);
    checkNotification(first, second);
    checkBuiltLocation(first, second, third);
    return 0;
}
