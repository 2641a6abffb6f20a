#pragma once

#include <QList>
#include <QWidget>

namespace kiru {

// The page itself when it is a `Part` (an interface a page may implement),
// else every widget of it that is one and is not inside another that is
// (a hub page holding two stores gets both stores, not their own tabs).
template <typename Part> QList<Part *> pagePartsOf(QWidget *page)
{
    if (!page)
        return {};
    if (auto *itself = dynamic_cast<Part *>(page))
        return {itself};
    const auto insideAnotherPart = [page](const QWidget *widget) {
        for (const QWidget *above = widget->parentWidget(); above && above != page; above = above->parentWidget()) {
            if (dynamic_cast<const Part *>(above))
                return true;
        }
        return false;
    };
    QList<Part *> parts;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        auto *part = dynamic_cast<Part *>(widget);
        if (part && !insideAnotherPart(widget))
            parts.append(part);
    }
    return parts;
}

// The first of them (a page that wraps its view in one widget).
template <typename Part> Part *pagePartOf(QWidget *page)
{
    const QList<Part *> parts = pagePartsOf<Part>(page);
    return parts.isEmpty() ? nullptr : parts.first();
}

} // namespace kiru
