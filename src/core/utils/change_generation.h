#pragma once

#include <cstdint>

namespace kiru {

// How many changes the app has sent to the web service (every answered
// request that is not a plain read). A view that keeps what it loaded
// compares the number before and after it was out of sight: when it moved,
// something it shows may have changed meanwhile.
std::uint64_t changeGeneration();
// The API client counts each change once it has an answer.
void countChangeSent();

} // namespace kiru
