#pragma once

#include <optional>

namespace kiru {

// A number that is there and above zero (an id or a price worth sending).
template <typename T> bool isPositive(const std::optional<T> &value)
{
    return value && *value > 0;
}

} // namespace kiru
