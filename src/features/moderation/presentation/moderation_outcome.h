#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace kiru {

// How a moderation action ended, as the user reads it.
struct ModerationOutcome {
    bool succeeded = false;
    // The reply text, or the failure's text.
    QString text;
};

// Awaits an action of the moderation data source. A failure becomes the text
// ErrorHandler gives it (the reply's message or error, the action's own
// text, or the connection's), never with a leading "Exception: ".
QCoro::Task<ModerationOutcome> moderationOutcome(QCoro::Task<QString> action);

// A failure's text as shown: every leading "Exception: " removed.
QString shownModerationError(QString text);

} // namespace kiru
