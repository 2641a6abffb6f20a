#pragma once

#include <QObject>
#include <concepts>
#include <memory>
#include <utility>

namespace kiru {

// The signal side of every state holder (templates cannot carry Q_OBJECT).
class StateHolder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isClosed() const { return m_closed; }
    // Called when the owning page goes away: later emits are ignored, like
    // events on a closed stream. Holders with timers or connections of their
    // own release them in an override.
    virtual void close() { m_closed = true; }

Q_SIGNALS:
    void stateChanged();

private:
    bool m_closed = false;
};

// A state holder with methods. Always owned by a std::shared_ptr (the
// container's factories make them with std::make_shared); a method that awaits
// starts with `auto self = shared_from_this();` so the holder outlives its
// requests even when the page closes it meanwhile.
template <typename State> class Cubit : public StateHolder, public std::enable_shared_from_this<Cubit<State>> {
public:
    explicit Cubit(State initial = State{}) : m_state(std::move(initial)) {}

    const State &state() const { return m_state; }

protected:
    // Publishes a new state. Ignored once closed; a state equal to the current
    // one (when the type can tell) is not published again.
    void emit(State next)
    {
        if (isClosed())
            return;
        if constexpr (std::equality_comparable<State>) {
            if (m_emitted && next == m_state)
                return;
        }
        m_state = std::move(next);
        m_emitted = true;
        Q_EMIT stateChanged();
    }

    // Keeps this holder alive for the rest of an awaiting handler.
    std::shared_ptr<Cubit<State>> keepAlive() { return this->shared_from_this(); }

private:
    State m_state;
    bool m_emitted = false;
};

// A state holder driven by events. `Event` is usually a std::variant of event
// structs; handle() dispatches them (std::visit) to member handlers, which may
// be coroutines (QCoro::Task<> started and left running).
template <typename Event, typename State> class Bloc : public Cubit<State> {
public:
    using Cubit<State>::Cubit;

    void add(Event event)
    {
        if (this->isClosed())
            return;
        handle(std::move(event));
    }

protected:
    virtual void handle(Event event) = 0;
};

// For std::visit with several lambdas.
template <typename... Fs> struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace kiru
