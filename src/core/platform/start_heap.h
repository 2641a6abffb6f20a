#pragma once

#include <cstddef>

namespace kiru {

// The GUI thread's start writes several megabytes of fresh heap (the font
// database, the widgets and their styles, the first page), and each page of
// it used to be mapped in by a page fault on that thread. Called first thing
// in main, this takes a run of the heap up front, hands it back to the
// allocator (which carves the allocations that follow from it) and has a
// worker thread map its pages in while the application sets itself up.
// Does nothing where the allocator is not the GNU C library's (other
// systems, sanitizer builds) or the kernel cannot map pages in ahead.
void prepareStartHeap(std::size_t bytes);
// Until the worker has mapped the run in; the app itself never needs to wait.
void waitForStartHeap();

// What "/books" writes of the main heap up to its covers in view, with room:
// a smaller run left part of the faults, a larger one held memory unused.
inline constexpr std::size_t kStartHeapBytes = std::size_t(10) << 20;

} // namespace kiru
