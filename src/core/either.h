#pragma once

#include <utility>
#include <variant>

namespace kiru {

// The result of every repository operation: a failure (left) or the data
// (right). Default-constructible so it can be the value of a QCoro::Task.
template <typename L, typename R> class Either {
public:
    Either() : m_value(std::in_place_index<0>, L{}) {}

    static Either left(L value) { return Either(std::in_place_index<0>, std::move(value)); }
    static Either right(R value) { return Either(std::in_place_index<1>, std::move(value)); }

    bool isLeft() const { return m_value.index() == 0; }
    bool isRight() const { return m_value.index() == 1; }

    const L &left() const { return std::get<0>(m_value); }
    const R &right() const { return std::get<1>(m_value); }
    R &right() { return std::get<1>(m_value); }

    template <typename OnLeft, typename OnRight> auto fold(OnLeft &&onLeft, OnRight &&onRight) const
    {
        if (isLeft())
            return std::forward<OnLeft>(onLeft)(left());
        return std::forward<OnRight>(onRight)(right());
    }

private:
    template <std::size_t I, typename V>
    Either(std::in_place_index_t<I> index, V &&value) : m_value(index, std::forward<V>(value))
    {
    }

    std::variant<L, R> m_value;
};

// Stands for "no data" in Either<Failure, Unit>.
struct Unit {
    bool operator==(const Unit &) const = default;
};

} // namespace kiru
