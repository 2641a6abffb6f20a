#include "core/platform/start_heap.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define KIRU_PREPARE_HEAP 1
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <system_error>
#include <utility>
#include <vector>
#endif

namespace kiru {

#if KIRU_PREPARE_HEAP

namespace {

// Under the allocator's first mapping threshold (128 KiB), so each block comes
// from the main heap, right after the one before, not from a mapping of its own.
constexpr std::size_t kBlock = std::size_t(120) * 1024;
constexpr std::size_t kMaxBlocks = 256;
// Between two blocks lies the allocator's header of the second.
constexpr std::intptr_t kHeaderRoom = 64;

// The last block stays taken for good: freed, the run would join the heap's
// top, which the allocator gives back to the system at once.
void *g_fence = nullptr;
std::future<void> g_mapping;

struct Span {
    char *from = nullptr;
    char *to = nullptr;
};

} // namespace

void prepareStartHeap(std::size_t bytes)
{
    if (g_fence || bytes < 2 * kBlock)
        return;
    const std::size_t count = std::min(bytes / kBlock, kMaxBlocks);
    std::array<void *, kMaxBlocks> blocks{};
    for (std::size_t i = 0; i < count; ++i)
        blocks[i] = std::malloc(kBlock);
    g_fence = blocks[count - 1];

    // The freed blocks as runs of adjacent memory, in the order they were
    // given (the heap grows upwards); anything else stands alone.
    std::vector<Span> spans;
    spans.reserve(count);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        auto *from = static_cast<char *>(blocks[i]);
        if (!from)
            continue;
        const std::intptr_t gap =
            spans.empty() ? -1
                          : reinterpret_cast<std::intptr_t>(from) - reinterpret_cast<std::intptr_t>(spans.back().to);
        if (gap >= 0 && gap <= kHeaderRoom)
            spans.back().to = from + kBlock;
        else
            spans.push_back(Span{from, from + kBlock});
    }
    for (std::size_t i = 0; i + 1 < count; ++i)
        std::free(blocks[i]);
    if (spans.empty())
        return;

    try {
        g_mapping = std::async(std::launch::async, [spans = std::move(spans)] {
            const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
            const auto offsetInPage = [page](const char *at) { return reinterpret_cast<std::uintptr_t>(at) % page; };
            for (const Span &span : spans) {
                // Whole pages only: the pages at the ends are shared with
                // other allocations and written already.
                char *from = span.from;
                if (const std::uintptr_t offset = offsetInPage(from))
                    from += page - offset;
                char *to = span.to;
                to -= offsetInPage(to);
                // Maps the pages in as if written to, leaving what is in them
                // alone: the GUI thread may be using them already. Kernels
                // before 5.14 refuse it, and the pages fault in as before.
                if (to > from && madvise(from, static_cast<std::size_t>(to - from), MADV_POPULATE_WRITE) != 0)
                    return;
            }
        });
    } catch (const std::system_error &) {
        // No thread to spare: the pages fault in when first used.
    }
}

void waitForStartHeap()
{
    if (g_mapping.valid())
        g_mapping.get();
}

#else

void prepareStartHeap(std::size_t) {}
void waitForStartHeap() {}

#endif

} // namespace kiru
