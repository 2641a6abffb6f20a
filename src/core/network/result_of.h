#pragma once

#include <exception>
#include <qcoro/qcorotask.h>
#include <type_traits>

#include "core/network/error_handler.h"
#include "core/network/failure.h"

namespace kiru {

// Awaits a data-source task and turns whatever it throws into the Failure the
// user reads: the one catch-all every repository operation goes through.
template <typename T> QCoro::Task<Result<T>> resultOf(QCoro::Task<T> task)
{
    try {
        T value = co_await std::move(task);
        co_return Result<T>::right(std::move(value));
    } catch (...) {
        co_return Result<T>::left(ErrorHandler::fromException(std::current_exception()));
    }
}

inline QCoro::Task<Result<Unit>> resultOf(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
        co_return Result<Unit>::right(Unit{});
    } catch (...) {
        co_return Result<Unit>::left(ErrorHandler::fromException(std::current_exception()));
    }
}

// The right side converted, the failure passed on.
template <typename R, typename T, typename F> Result<R> mapResult(const Result<T> &result, F convert)
{
    if (result.isLeft())
        return Result<R>::left(result.left());
    return Result<R>::right(convert(result.right()));
}

} // namespace kiru
