/*
 * Turns an awaited action into a plain value, the reply on success or a readable text on failure,
 * so callers need no try block.
 */
#include "features/moderation/presentation/moderation_outcome.h"

#include "core/network/result_of.h"

namespace kiru {

QString shownModerationError(QString text)
{
    static const QLatin1String prefix("Exception: ");
    // Loops because prefixes can stack: "Exception: Exception: No access" ends as "No access".
    while (text.startsWith(prefix))
        text.remove(0, prefix.size());
    return text;
}

QCoro::Task<ModerationOutcome> moderationOutcome(QCoro::Task<QString> action)
{
    const Result<QString> result = co_await resultOf(std::move(action));
    if (result.isRight())
        co_return ModerationOutcome{true, result.right()};
    co_return ModerationOutcome{false, shownModerationError(result.left().message)};
}

} // namespace kiru
