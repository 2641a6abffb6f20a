/*
 * Carries out navigation requests by looking up the router that holds the asking widget and
 * passing the request on; without a router a warning is logged and nothing moves. Ready-built
 * pages go around the router's own push: they are put straight on the nearest page stack, and the
 * router then announces the change. Requests that wait for an answer are coroutines, so they check
 * again after the wait that what they act on is still there.
 */
#include "core/widgets/routing/router_navigator.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorosignal.h>

#include "core/navigation/app_router.h"
#include "core/navigation/page_leave_guard.h"
#include "core/navigation/page_stack.h"
#include "core/utils/logging.h"

namespace kiru {

namespace {

AppRouter *routerOf(QWidget *from, const char *what)
{
    AppRouter *router = AppRouter::of(from);
    if (!router)
        qCWarning(lcNav, "no router holds the widget asking to %s", what);
    return router;
}

} // namespace

void RouterNavigator::go(QWidget *from, const QString &location)
{
    if (AppRouter *router = routerOf(from, "go"))
        router->goAsking(location);
}

void RouterNavigator::leaveTo(QWidget *from, const QString &location)
{
    // Calls go where the method above calls goAsking, so the leave guards are not asked through
    // this path.
    if (AppRouter *router = routerOf(from, "leave"))
        router->go(location);
}

void RouterNavigator::push(QWidget *from, const QString &location)
{
    if (AppRouter *router = routerOf(from, "push"))
        router->push(location);
}

void RouterNavigator::replace(QWidget *from, const QString &location)
{
    // Only the page on show gives way: a page out of sight (another branch
    // shows, a page covers it) must not replace whatever is on top.
    AppRouter *router = routerOf(from, "replace");
    if (router && router->pageOf(from) && router->pageOf(from) == router->currentPage())
        router->replace(location);
}

// Stacks the page above the one holding `from`; null (the page deleted)
// when no router or stack holds `from`.
std::shared_ptr<PageCompletion> RouterNavigator::stackPage(QWidget *from, QWidget *page)
{
    AppRouter *router = routerOf(from, "push a page");
    PageStack *stack = nullptr;
    for (QWidget *w = from; w && !stack; w = w->parentWidget())
        stack = qobject_cast<PageStack *>(w);
    if (!router || !stack) {
        // The page was handed over, so a refused push has to delete it or it would leak.
        delete page;
        return nullptr;
    }
    // The state of the page below is copied into the new entry; a default one is used when the
    // router has none for this widget.
    const RouteState *below = router->stateOf(from);
    PageSpec spec;
    spec.state = below ? *below : RouteState{};
    spec.identity = QStringLiteral("page:%1").arg(quintptr(page), 0, 16);
    spec.build = [page](QWidget *) { return page; };
    std::shared_ptr<PageCompletion> completion = stack->push(std::move(spec), true);
    // The stack was changed without the router's push, so the signal is emitted here by hand.
    Q_EMIT router->locationChanged();
    return completion;
}

void RouterNavigator::pushPage(QWidget *from, QWidget *page)
{
    stackPage(from, page);
}

QCoro::Task<QVariant> RouterNavigator::pushPageForResult(QWidget *from, QWidget *page)
{
    // A shared owner keeps the completion alive for the wait (a deleted
    // object would never resume it).
    const std::shared_ptr<PageCompletion> completion = stackPage(from, page);
    if (!completion)
        co_return QVariant();
    // A page that is already done has sent its signal; waiting for another would leave the caller
    // suspended for good.
    if (!completion->isDone())
        co_await qCoro(completion.get(), &PageCompletion::finished);
    co_return QVariant(completion->result());
}

void RouterNavigator::pop(QWidget *from, const QVariant &result)
{
    if (AppRouter *router = routerOf(from, "pop"))
        router->pop(result);
}

QCoro::Task<> RouterNavigator::back(QWidget *from)
{
    // Guarded pointers, because the router or the page can be deleted while the leave question is
    // open.
    const QPointer<AppRouter> router(routerOf(from, "go back"));
    if (!router)
        co_return;
    const QPointer<QWidget> page(router->pageOf(from));
    const bool leave = co_await confirmLeave(page.data());
    // If another page came on top during the question, pop would take that one away instead, so
    // the current page is compared first.
    if (leave && router && page && router->currentPage() == page)
        router->pop();
}

QCoro::Task<bool> RouterNavigator::confirmLeaveAll(QWidget *from)
{
    const QPointer<AppRouter> router(routerOf(from, "ask to leave"));
    // With no router there are no pages to ask, so leaving is allowed.
    if (!router)
        co_return true;
    co_return co_await router->confirmLeaveAll();
}

void useRouterNavigation()
{
    setAppNavigator(std::make_shared<RouterNavigator>());
}

} // namespace kiru
