#pragma once

#include <exception>

#include "core/network/failure.h"

namespace kiru {

// Turns whatever a data source threw into the Failure the user reads.
class ErrorHandler {
public:
    static Failure fromException(std::exception_ptr error);
    // Strips one "Exception: ", "_Exception: " or "Error: " prefix.
    static QString clean(const QString &text);
};

} // namespace kiru
