#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/navigation/route_state.h"

class QWidget;

namespace kiru {

class RouteObserver;

// Builds a route's page. A builder that takes a parent builds the page in
// place, under the page stack that shows it; one that does not hands the
// page over without a parent and the stack adopts it, which (with the app's
// style sheet) polishes every widget of the page a second time. The router
// owns the page from then on.
class PageBuilder {
public:
    using Build = std::function<QWidget *(const RouteState &, QWidget *parent)>;

    PageBuilder() = default;
    PageBuilder(std::nullptr_t) {}
    template <typename F,
              std::enable_if_t<std::is_invocable_r_v<QWidget *, F &, const RouteState &, QWidget *>, int> = 0>
    PageBuilder(F build) : m_build(std::move(build))
    {
    }
    template <typename F, std::enable_if_t<!std::is_invocable_r_v<QWidget *, F &, const RouteState &, QWidget *> &&
                                               std::is_invocable_r_v<QWidget *, F &, const RouteState &>,
                                           int> = 0>
    PageBuilder(F build)
        : m_build([build = std::move(build)](const RouteState &state, QWidget *) -> QWidget * { return build(state); })
    {
    }

    explicit operator bool() const { return static_cast<bool>(m_build); }
    QWidget *operator()(const RouteState &state, QWidget *parent = nullptr) const { return m_build(state, parent); }

private:
    Build m_build;
};
// The builder of a page made from its parent alone, built in place.
template <typename Page> PageBuilder pageOf()
{
    return [](const RouteState &, QWidget *parent) -> QWidget * { return new Page(parent); };
}

// An identity for a page beyond its route and matched location. When a new
// location is handed to an open page in its place (not pushed on top), the
// page is kept only when this key is the same.
using PageKeyBuilder = std::function<QString(const RouteState &)>;

// One entry of a route table: an absolute path at the top of a table
// ("/rentals"), relative below it ("create", ":id", ":id/edit"); a segment
// starting with ":" is a path parameter.
struct AppRoute {
    QString path;
    PageBuilder builder;
    std::vector<AppRoute> routes;
    PageKeyBuilder pageKey;
};

using RouteList = std::vector<AppRoute>;

// One branch of the shell: its routes, the location it opens on the first
// time it is shown, and the observers of its page stack.
struct ShellBranch {
    RouteList routes;
    QString initialLocation;
    std::vector<std::shared_ptr<RouteObserver>> observers;
};

} // namespace kiru
