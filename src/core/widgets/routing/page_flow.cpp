/*
 * Replaces or closes pages directly on the nearest stack above the asking widget, then has the
 * router announce the new location.
 */
#include "core/widgets/routing/page_flow.h"

#include <QWidget>

#include "core/navigation/app_router.h"
#include "core/navigation/page_stack.h"
#include "core/utils/logging.h"

namespace kiru {

namespace {

PageStack *stackHolding(QWidget *from)
{
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<PageStack *>(w))
            return stack;
    }
    return nullptr;
}

} // namespace

void appReplacePage(QWidget *from, QWidget *page)
{
    AppRouter *router = AppRouter::of(from);
    PageStack *stack = stackHolding(from);
    const PageEntry *top = stack ? stack->top() : nullptr;
    // Refuses a widget outside a router or stack too; the page was handed over, so it is deleted
    // here.
    if (!router || !top || top->page != router->pageOf(from)) {
        qCWarning(lcNav, "a page that is not on top cannot give way");
        delete page;
        return;
    }
    PageSpec spec;
    spec.state = top->state;
    // The page's address in hex keeps the identities of two living pages apart.
    spec.identity = QStringLiteral("page:%1").arg(quintptr(page), 0, 16);
    spec.build = [page](QWidget *) { return page; };
    stack->replaceTop(std::move(spec));
    Q_EMIT router->locationChanged();
}

void appPopToFirst(QWidget *from)
{
    AppRouter *router = AppRouter::of(from);
    PageStack *stack = stackHolding(from);
    if (!router || !stack || stack->depth() <= 1)
        return;
    // The signal goes out once, after the last pop, however many pages were closed.
    while (stack->depth() > 1)
        stack->pop();
    Q_EMIT router->locationChanged();
}

} // namespace kiru
