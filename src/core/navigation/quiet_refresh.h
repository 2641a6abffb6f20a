#pragma once

#include "core/navigation/page_part.h"

#include <QList>

namespace kiru {

// A page that shows what it loaded once (a list) and can load it again
// without a loading view, keeping what is shown and where it is scrolled.
// The page stack asks it when the page is shown again after a page above it
// sent a change to the web service (an order refunded from its detail page),
// so the list does not show the old state. A failed reload keeps the rows.
class QuietRefresh {
public:
    virtual ~QuietRefresh() = default;
    virtual void refreshQuietly() = 0;
};

// The page itself when it refreshes itself, else every widget of it that
// does and is not inside another that does (a hub page holding two stores:
// both are asked, each store then asks its own tabs).
inline QList<QuietRefresh *> quietRefreshesOf(QWidget *page)
{
    return pagePartsOf<QuietRefresh>(page);
}

} // namespace kiru
