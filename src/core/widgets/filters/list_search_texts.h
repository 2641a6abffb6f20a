#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/widgets/filters/list_filter.h"

namespace kiru {

// The texts of a list's loaded items, read once per load for the search and
// A-Z order that a list page runs at every keystroke: lower-casing every
// text of every item at each keystroke is what made long lists slow to
// search.
class ListSearchTexts {
public:
    void reserve(qsizetype count);
    // The next item's searched texts and its title (for the A-Z order).
    void append(const QStringList &texts, const QString &title);

    // The indices of the items a filter lets through: the query matches any
    // of an item's texts, the other criteria are the kit matcher's over the
    // facts `factsOf` gives (asked only when one is set); in A-Z order when
    // the filter asks for it, else in the items' order.
    std::vector<qsizetype> kept(const ListFilter &filter, const std::function<ListItemFacts(qsizetype)> &factsOf) const;

    template <typename T> static QList<T> pick(const QList<T> &items, const std::vector<qsizetype> &indices)
    {
        QList<T> picked;
        picked.reserve(qsizetype(indices.size()));
        for (const qsizetype i : indices)
            picked.append(items.at(i));
        return picked;
    }

private:
    QList<QString> m_searchTexts; // the texts joined by new lines
    QList<QString> m_titles;
};

} // namespace kiru
