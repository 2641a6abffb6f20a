#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>

namespace kiru {

// The app's log categories. Quiet them or turn on debug output with
// QT_LOGGING_RULES, e.g. "kiru.net.info=false" or "kiru.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcNet)      // kiru.net: requests, replies, the token store
Q_DECLARE_LOGGING_CATEGORY(lcAuth)     // kiru.auth: sign-in and sign-out
Q_DECLARE_LOGGING_CATEGORY(lcUi)       // kiru.ui: pages and widgets
Q_DECLARE_LOGGING_CATEGORY(lcNav)      // kiru.nav: routing and app navigation
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)  // kiru.updates: the update check and its gate
Q_DECLARE_LOGGING_CATEGORY(lcPlatform) // kiru.platform: launcher, window, notifications, media

// What an exception says, fit for a log line: its `what()` text with every
// address query and bearer credential cut out, so no token ever reaches a log.
QString describeException(std::exception_ptr error);

// Cuts the query and fragment off every address and app location in `text`
// and the value off every "Bearer ..." credential.
QString withoutSecrets(QString text);

// Logs, as a warning, what went wrong and the exception being handled, as
// "<what>: <exception text>". Call it only inside a catch block: a failure
// that is deliberately swallowed still leaves a trace.
// Example: `catch (...) { logSwallowed(lcNet, "could not remove the stored token"); }`
using LogCategory = const QLoggingCategory &(*)();
void logSwallowed(LogCategory category, const char *what);

// Qt's media library repeats a warning each time a source starts while the
// machine lacks something it needs (with no sound server: "Failed to
// connect: Connection refused" at every part played). From this call on,
// each of its warnings is logged once for the run; other messages pass as
// before. Call it once, at start.
void logMediaLibraryWarningsOnce();

} // namespace kiru
