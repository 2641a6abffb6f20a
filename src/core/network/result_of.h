#pragma once

#include <exception>
#include <qcoro/qcorotask.h>
#include <type_traits>

#include "core/either.h"
#include "core/network/error_handler.h"
#include "core/network/failure.h"

namespace kiru {

// Awaits a data-source task and returns its value, or the Failure made of
// whatever it threw: the one place where a repository turns exceptions into
// Failures, so no exception leaves a repository. A task without a value
// gives Unit.
template <typename T> QCoro::Task<Result<std::conditional_t<std::is_void_v<T>, Unit, T>>> resultOf(QCoro::Task<T> task)
{
    using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return Result<Value>::right(Unit{});
        } else {
            co_return Result<Value>::right(co_await task);
        }
    } catch (...) {
        error = std::current_exception();
    }
    co_return Result<Value>::left(ErrorHandler::fromException(error));
}

} // namespace kiru
