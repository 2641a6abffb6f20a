#include "core/platform/google_sign_in_service.h"

#include "core/utils/logging.h"

namespace kiru {

QCoro::Task<> GoogleSignInService::ensureInitialized()
{
    // Nothing to initialise without a native sign-in; not remembering a
    // failure is therefore moot.
    co_return;
}

QCoro::Task<std::optional<QString>> GoogleSignInService::authenticate()
{
    co_await ensureInitialized();
    throw GoogleSignInUnavailable();
}

QCoro::Task<> GoogleSignInService::signOut()
{
    try {
        co_await ensureInitialized();
    } catch (...) {
        // A sign-out must never stand in the way of signing out.
        logSwallowed(lcAuth, "could not prepare the Google sign-out");
    }
}

} // namespace kiru
