#include "core/utils/time_limit.h"

namespace kiru::detail {

void TimeLimitRace::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    Q_EMIT settled();
}

} // namespace kiru::detail

#include "moc_time_limit.cpp"
