#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace kiru {

// The platform's native Google sign-in. The desktop has none: Google sign-in
// runs in the browser instead, so only the sign-out is ever called, and it
// does nothing here. Virtual so tests can stand in for a platform that has it.
class GoogleSignInService {
public:
    virtual ~GoogleSignInService() = default;

    virtual QCoro::Task<> ensureInitialized();
    // An ID token, or nothing when the user cancelled. Throws when the
    // platform offers no native sign-in (always, on the desktop).
    virtual QCoro::Task<std::optional<QString>> authenticate();
    // Never fails.
    virtual QCoro::Task<> signOut();
};

class GoogleSignInUnavailable : public std::runtime_error {
public:
    GoogleSignInUnavailable() : std::runtime_error("Google sign-in is not available in the desktop app.") {}
};

} // namespace kiru
