#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorosignal.h>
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

// Settles once: when the task ends or when its time is up, whichever comes first.
class TimeLimitRace : public QObject {
    Q_OBJECT
public:
    void settle();
    bool isSettled() const { return m_settled; }

Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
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
        QObject::connect(&timer, &QTimer::timeout, &state->race, &detail::TimeLimitRace::settle);
        timer.start(limit);
        co_await qCoro(&state->race, &detail::TimeLimitRace::settled);
    }
    if (!state->finished)
        throw TimeLimitExceeded();
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*state->value);
}

} // namespace kiru
