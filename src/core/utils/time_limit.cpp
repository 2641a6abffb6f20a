/*
 * Wakes the coroutine waiting on a race at most once, because settleOnce gives the waiter away
 * only to the first caller.
 */
#include "core/utils/time_limit.h"

#include <utility>

namespace kiru::detail {

std::coroutine_handle<> TimeLimitRace::settleOnce()
{
    if (m_settled)
        return {};
    m_settled = true;
    return std::exchange(m_waiter, {});
}

void TimeLimitRace::settle()
{
    if (const std::coroutine_handle<> waiter = settleOnce())
        waiter.resume();
}

void TimeLimitRace::expire()
{
    // Resuming directly could destroy the timer, a local of the waiting coroutine, while it is
    // still emitting.
    if (const std::coroutine_handle<> waiter = settleOnce())
        QMetaObject::invokeMethod(
            this, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

} // namespace kiru::detail
