#include "app/app_redirect.h"

#include <QUrl>

#include "app/legacy_web_redirect.h"
#include "app/routes/auth_routes.h"
#include "core/navigation/app_location.h"
#include "core/navigation/app_paths.h"

namespace kiru {

namespace {
const QString kHome = QStringLiteral("/home");
const QString kCompleteProfile = QStringLiteral("/complete-profile");

// Where a signed-in user on a sign-in page goes: `next` when it is an app
// path, the website page of `next` through the bridge otherwise.
QString destinationOf(const std::optional<QString> &next)
{
    if (!next || !isSingleSlashRelativePath(*next))
        return kHome;
    const std::optional<QString> &target = next;
    const QUrl parsed(*target);
    const QString path = parsed.isValid() ? parsed.path() : *target;
    if (isNativeAppPath(path))
        return *target;
    return AppLocation::build(QStringLiteral("/webview"), {{QStringLiteral("path"), *target}}).toString();
}

// Where a user who is not signed in goes instead of the location; no value
// when the location is open to all.
std::optional<QString> signInFirst(const RouteState &state)
{
    if (isAuthedAppPath(state.path()))
        return loginLocation(state.fullLocation());
    if (state.matchedLocation == QLatin1String("/webview") &&
        state.query(QStringLiteral("public")) != QLatin1String("1")) {
        return loginLocation(bridgedPageArgs(state).path);
    }
    return std::nullopt;
}
} // namespace

std::optional<QString> appRedirect(const RouteState &state, const SessionReader &readSession)
{
    const QString &path = state.path();
    if (!isNativeAppPath(path)) {
        if (std::optional<QString> legacy = legacyWebRedirect(state.fullLocation()))
            return legacy;
    }

    const std::optional<SessionSnapshot> session = readSession ? readSession() : std::nullopt;
    if (!session)
        return std::nullopt;
    // While the session check runs nobody is known to be signed in or out:
    // every location is let through, and the end of the check runs the
    // redirect again for the location then shown.
    if (!session->settled)
        return std::nullopt;
    const bool signedIn = session->signedIn;

    if (signedIn && session->needsProfile && state.matchedLocation != kCompleteProfile)
        return kCompleteProfile;
    if (!signedIn) {
        if (std::optional<QString> signIn = signInFirst(state))
            return signIn;
    }
    if (signedIn &&
        (state.matchedLocation == QLatin1String("/login") || state.matchedLocation == QLatin1String("/register")))
        return destinationOf(state.query(QStringLiteral("next")));
    return std::nullopt;
}

} // namespace kiru
