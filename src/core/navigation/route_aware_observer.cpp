/*
 * Maps each subscribed view to its page and passes the page events of a stack on to the views of
 * the page concerned.
 */
#include "core/navigation/route_aware_observer.h"

#include <QWidget>

namespace kiru {

void RouteAwareObserver::subscribe(RouteAware *aware, QWidget *page)
{
    // A view has one page at a time: a second subscribe is ignored until unsubscribe or the
    // removal of the page drops the first.
    if (!aware || !page || m_pages.contains(aware))
        return;
    m_pages.insert(aware, page);
    aware->didPush();
}

void RouteAwareObserver::unsubscribe(RouteAware *aware)
{
    m_pages.remove(aware);
}

QList<RouteAware *> RouteAwareObserver::subscribersOf(QWidget *page) const
{
    // A list apart from m_pages, so didRemove can take entries out while it loops.
    QList<RouteAware *> result;
    if (!page)
        return result;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it.value() == page)
            result.append(it.key());
    }
    return result;
}

void RouteAwareObserver::didPush(QWidget *page, QWidget *previous)
{
    Q_UNUSED(page);
    for (RouteAware *aware : subscribersOf(previous))
        aware->didPushNext();
}

void RouteAwareObserver::didPop(QWidget *page, QWidget *previous)
{
    for (RouteAware *aware : subscribersOf(page))
        aware->didPop();
    for (RouteAware *aware : subscribersOf(previous))
        aware->didPopNext();
}

void RouteAwareObserver::didRemove(QWidget *page, QWidget *previous)
{
    Q_UNUSED(previous);
    for (RouteAware *aware : subscribersOf(page))
        m_pages.remove(aware);
}

} // namespace kiru
