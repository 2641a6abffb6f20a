#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace kiru::test {

template <typename T> struct Outcome {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool finished = false;

    bool failed() const { return error != nullptr; }
    // Rethrows the task's exception as type E, or returns nothing.
    template <typename E> std::optional<E> errorAs() const
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
};

namespace detail {
template <typename T>
QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome, QPointer<QEventLoop> loop)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value = true;
        } else {
            outcome->value = co_await task;
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
    if (loop)
        loop->quit();
}
} // namespace detail

// Runs a task to its end on a nested event loop (at most `timeoutMs`) and
// returns its value or exception. `finished` is false when time ran out.
template <typename T> Outcome<T> runTask(QCoro::Task<T> task, int timeoutMs = 15000)
{
    auto outcome = std::make_shared<Outcome<T>>();
    QEventLoop loop;
    detail::drive<T>(std::move(task), outcome, QPointer<QEventLoop>(&loop));
    if (!outcome->finished) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return *outcome;
}

// Starts a task and returns at once; the outcome fills in as the event loop
// runs it (wait with QTRY_VERIFY(outcome->finished)).
template <typename T> std::shared_ptr<Outcome<T>> startTask(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<Outcome<T>>();
    detail::drive<T>(std::move(task), outcome, QPointer<QEventLoop>());
    return outcome;
}

} // namespace kiru::test
