#include "core/utils/time_limit.h"

#include <utility>

namespace kiru::detail {

void TimeLimitRace::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
        waiter.resume();
}

void TimeLimitRace::expire()
{
    if (m_settled)
        return;
    m_settled = true;
    if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
        QMetaObject::invokeMethod(
            this, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

} // namespace kiru::detail
