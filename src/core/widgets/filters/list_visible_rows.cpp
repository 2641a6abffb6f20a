#include "core/widgets/filters/list_visible_rows.h"

#include <QDateTime>
#include <algorithm>

#include "core/widgets/filters/list_sort.h"

namespace kiru {

ListRowFacts listRowFacts(int index, const QString &title, QStringList texts, ListItemFacts facts)
{
    ListRowFacts row;
    row.index = index;
    row.title = title;
    row.titleKey = title.toLower();
    row.texts = std::move(texts);
    row.facts = std::move(facts);
    return row;
}

QList<int> visibleListRows(const QList<ListRowFacts> &rows, const ListFilter &filter)
{
    // One clock reading for the whole pass (it is not free).
    const QDateTime now = QDateTime::currentDateTime();
    // The rows themselves are heavy to move: sorting works on pointers.
    QList<const ListRowFacts *> kept;
    kept.reserve(rows.size());
    for (const ListRowFacts &row : rows) {
        if (listFilterMatches(filter, row.texts, row.facts, now))
            kept.append(&row);
    }
    if (filter.sort == ListSortOption::titleAz) {
        // The order applyListSort gives, with each title lower-cased once per
        // load instead of twice per comparison.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const ListRowFacts *a, const ListRowFacts *b) { return a->titleKey < b->titleKey; });
    } else {
        ListSortAccessors<const ListRowFacts *> read;
        read.titleOf = [](const ListRowFacts *row) { return std::optional<QString>(row->title); };
        read.priceOf = [](const ListRowFacts *row) { return row->facts.price; };
        kept = applyListSort(kept, filter.sort, read);
    }
    QList<int> indexes;
    indexes.reserve(kept.size());
    for (const ListRowFacts *row : kept)
        indexes.append(row->index);
    return indexes;
}

} // namespace kiru
