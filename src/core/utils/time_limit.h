#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <type_traits>

namespace kiru {

// A task did not finish within the time it was given.
class TimeLimitExceeded : public std::runtime_error {
public:
    TimeLimitExceeded() : std::runtime_error("The operation took too long.") {}
};

namespace detail {

// Settles once: when the task ends or when its time is up, whichever comes
// first, and lets the one waiting for it go on.
class TimeLimitRace : public QObject {
public:
    // The task ended: the waiter goes on at once, so the outcome does not
    // wait behind everything the event queue holds.
    void settle();
    // The time ran out: the waiter goes on from the event loop, not from
    // inside the timer's signal.
    void expire();
    bool isSettled() const { return m_settled; }
    void setWaiter(std::coroutine_handle<> waiter) { m_waiter = waiter; }

private:
    // The waiter to wake, the first time only (null when none waits).
    std::coroutine_handle<> settleOnce();

    bool m_settled = false;
    std::coroutine_handle<> m_waiter;
};

// A coroutine is never destroyed while it waits (a task whose owner lets
// go of it runs to its end first), so the race can always wake it.
struct TimeLimitRaceAwaiter {
    TimeLimitRace &race;
    bool await_ready() const noexcept { return race.isSettled(); }
    void await_suspend(std::coroutine_handle<> waiter) { race.setWaiter(waiter); }
    void await_resume() const noexcept {}
};

template <typename T> struct TimeLimitState {
    TimeLimitRace race;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool finished = false;
};

template <typename T> QCoro::Task<> runWithinRace(QCoro::Task<T> task, std::shared_ptr<TimeLimitState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            state->value = true;
        } else {
            state->value = co_await task;
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    if (state->race.isSettled())
        co_return; // too late: the caller has moved on
    state->finished = true;
    state->race.settle();
}

} // namespace detail

// Awaits `task` for at most `limit`. Gives its value or rethrows its failure;
// throws TimeLimitExceeded when time runs out first. The task itself cannot
// be stopped: it runs on and its late outcome is dropped.
template <typename T> QCoro::Task<T> withTimeLimit(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto state = std::make_shared<detail::TimeLimitState<T>>();
    detail::runWithinRace<T>(std::move(task), state);
    if (!state->race.isSettled()) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &state->race, &detail::TimeLimitRace::expire);
        timer.start(limit);
        co_await detail::TimeLimitRaceAwaiter{state->race};
    }
    if (!state->finished)
        throw TimeLimitExceeded();
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*state->value);
}

} // namespace kiru
