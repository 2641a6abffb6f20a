#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kiru {

// What a text measured at its last few widths: layouts ask a text for its
// height at a few widths in turns (the preferred, the given, the smallest),
// several times a pass, and measuring shapes the whole text again.
template <typename Value, std::size_t Remembered = 8> class PerWidthMemo {
public:
    template <typename Measure> const Value &at(int width, Measure measure)
    {
        for (const auto &[measuredWidth, value] : m_values) {
            if (measuredWidth == width)
                return value;
        }
        if (m_values.size() == Remembered)
            m_values.erase(m_values.begin());
        m_values.emplace_back(width, measure(width));
        return m_values.back().second;
    }

    void clear() { m_values.clear(); }

private:
    std::vector<std::pair<int, Value>> m_values;
};

} // namespace kiru
