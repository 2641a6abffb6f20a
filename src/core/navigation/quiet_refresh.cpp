/*
 * Collects the outermost refreshable widgets of a page and leaves out those nested in another.
 */
#include "core/navigation/quiet_refresh.h"

#include <QWidget>

namespace kiru {

namespace {

bool insideAnotherRefresh(const QWidget *widget, const QWidget *page)
{
    // The walk ends below the page: for a tab in a store on a page, it tests the store and stops.
    // The page itself was already tested by the caller.
    for (const QWidget *above = widget->parentWidget(); above && above != page; above = above->parentWidget()) {
        if (dynamic_cast<const QuietRefresh *>(above))
            return true;
    }
    return false;
}

} // namespace

QList<QuietRefresh *> quietRefreshesOf(QWidget *page)
{
    if (!page)
        return {};
    if (auto *itself = dynamic_cast<QuietRefresh *>(page))
        return {itself};
    QList<QuietRefresh *> parts;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        auto *part = dynamic_cast<QuietRefresh *>(widget);
        if (part && !insideAnotherRefresh(widget, page))
            parts.append(part);
    }
    return parts;
}

} // namespace kiru
