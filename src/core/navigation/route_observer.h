#pragma once

class QWidget;

namespace kiru {

// Told about the pages of one page stack as they come and go, so a view can
// learn that another page covers it or that it is uncovered again. `previous`
// is the page below (the one covered by a push, uncovered by a pop), or null.
class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(QWidget *page, QWidget *previous)
    {
        Q_UNUSED(page);
        Q_UNUSED(previous);
    }
    virtual void didPop(QWidget *page, QWidget *previous)
    {
        Q_UNUSED(page);
        Q_UNUSED(previous);
    }
    // A page taken away without a pop (a new location replaced it).
    virtual void didRemove(QWidget *page, QWidget *previous)
    {
        Q_UNUSED(page);
        Q_UNUSED(previous);
    }
};

} // namespace kiru
