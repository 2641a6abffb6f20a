#pragma once

#include <QHash>
#include <QList>
#include <QPointer>

#include "core/navigation/route_observer.h"

namespace kiru {

// A view that wants to know when its page is covered by another page or
// uncovered again (a player pauses while covered).
class RouteAware {
public:
    virtual ~RouteAware() = default;
    // Its page was pushed (told at once when subscribing).
    virtual void didPush() {}
    // Its page went away by a pop.
    virtual void didPop() {}
    // A page was pushed over its page.
    virtual void didPushNext() {}
    // The page above its page was popped; its page shows again.
    virtual void didPopNext() {}
};

// Tells subscribed views about the pages of the stack it observes.
class RouteAwareObserver : public RouteObserver {
public:
    void subscribe(RouteAware *aware, QWidget *page);
    void unsubscribe(RouteAware *aware);

    void didPush(QWidget *page, QWidget *previous) override;
    void didPop(QWidget *page, QWidget *previous) override;
    void didRemove(QWidget *page, QWidget *previous) override;

private:
    QList<RouteAware *> subscribersOf(QWidget *page) const;

    QHash<RouteAware *, QPointer<QWidget>> m_pages;
};

} // namespace kiru
