#pragma once

namespace kiru {

// The life of a screen's main data, shared by the list and the detail.
enum class BooksStatus { Initial, Loading, Success, Failure };

// An expression of interest, beside the detail's own status.
enum class InterestStatus { Idle, Loading, Success, Failure };

} // namespace kiru
