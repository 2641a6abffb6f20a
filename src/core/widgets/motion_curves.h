#pragma once

#include <QtGlobal>

namespace kiru {

// The easing curves and intervals of the kit's animations, as pure functions
// so their maths can be checked without running a clock.

inline qreal easeOutCubic(qreal t)
{
    const qreal inverse = 1.0 - t;
    return 1.0 - inverse * inverse * inverse;
}

// Maps [begin, end] onto [0, 1]: 0 before begin, 1 after end.
inline qreal intervalOf(qreal value, qreal begin, qreal end)
{
    if (value <= begin)
        return 0.0;
    if (value >= end)
        return 1.0;
    return (value - begin) / (end - begin);
}

} // namespace kiru
