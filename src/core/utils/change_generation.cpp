#include "core/utils/change_generation.h"

namespace kiru {

namespace {

// Only the GUI thread sends requests and reads the number.
std::uint64_t g_changesSent = 0;

} // namespace

std::uint64_t changeGeneration()
{
    return g_changesSent;
}

void countChangeSent()
{
    ++g_changesSent;
}

} // namespace kiru
