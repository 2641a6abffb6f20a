#pragma once

#include <QList>
#include <QWidget>

namespace kiru {

// The page itself when it is a `Part` (an interface a page may implement),
// else the first of its widgets that is one (a page that wraps its view).
template <typename Part> Part *pagePartOf(QWidget *page)
{
    if (!page)
        return nullptr;
    if (auto *part = dynamic_cast<Part *>(page))
        return part;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (auto *part = dynamic_cast<Part *>(widget))
            return part;
    }
    return nullptr;
}

} // namespace kiru
