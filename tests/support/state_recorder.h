/*
 * Copies a holder's current state into a list at each stateChanged signal; the state before
 * recording starts is not in it.
 */
#pragma once

#include <QList>
#include <QObject>
#include <type_traits>
#include <utility>

#include "core/state/state_holder.h"

namespace kiru::test {

// Records every state a holder publishes, in order.
template <typename Holder> class StateRecorder {
public:
    using State = std::decay_t<decltype(std::declval<Holder &>().state())>;

    explicit StateRecorder(Holder &holder)
    {
        QObject::connect(&holder, &StateHolder::stateChanged, &m_context,
                         [this, &holder] { states.append(holder.state()); });
    }

    // Needs a recorded state: QList::last() must not run on an empty list.
    const State &last() const { return states.last(); }

    QList<State> states;

private:
    // Declared after the list, so it is destroyed first and the connection ends while the list
    // still exists.
    QObject m_context;
};

} // namespace kiru::test
