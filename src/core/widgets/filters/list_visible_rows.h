#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/widgets/filters/list_filter.h"

namespace kiru {

// One row of a client-filtered list as the search, the filter sheet and the
// sort read it, worked out once per load so that every keystroke only
// compares texts.
struct ListRowFacts {
    int index = 0; // of the row in the page's list
    QStringList texts;
    ListItemFacts facts;
    QString title;
    QString titleKey; // the title lower-cased, for the A-Z order
};

ListRowFacts listRowFacts(int index, const QString &title, QStringList texts, ListItemFacts facts);

// The indexes of the rows the filter lets through, in the order its sort
// asks for (the page's order for "newest"; prices and titles as
// applyListSort orders them).
QList<int> visibleListRows(const QList<ListRowFacts> &rows, const ListFilter &filter);

} // namespace kiru
