#pragma once

#include <cstdint>
#include <functional>

class QObject;

namespace kiru {

// How many changes the app has sent to the web service (every answered
// request that is not a plain read). A view that keeps what it loaded
// compares the number before and after it was out of sight: when it moved,
// something it shows may have changed meanwhile.
std::uint64_t changeGeneration();
// The API client counts each change once it has an answer.
void countChangeSent();
// Calls `callback` once, when the next change has its answer, unless
// `context` is gone by then (a page left while its change was on its way
// tells the page below when it lands).
void afterNextChange(QObject *context, std::function<void()> callback);

} // namespace kiru
