/*
 * Keeps two lower-cased lists in step, one entry per appended item, so an item's position is also
 * its index in the result. A filter pass walks the positions once and then sorts only the indices
 * that survived.
 */
#include "core/widgets/filters/list_search_texts.h"

#include <QDateTime>
#include <algorithm>

namespace kiru {

void ListSearchTexts::reserve(qsizetype count)
{
    m_searchTexts.reserve(count);
    m_titles.reserve(count);
}

void ListSearchTexts::append(const QStringList &texts, const QString &title)
{
    // A typed query holds no line break, so it never spans two texts.
    m_searchTexts.append(texts.join(QLatin1Char('\n')).toLower());
    m_titles.append(title.toLower());
}

std::vector<qsizetype> ListSearchTexts::kept(const ListFilter &filter,
                                             const std::function<ListItemFacts(qsizetype)> &factsOf) const
{
    const QString query = filter.query.trimmed().toLower();
    // The query is tested against the stored texts below and the matcher gets an empty text list,
    // so it must not see the query.
    const ListFilter criteria = filter.withQuery(QString());
    const bool checksCriteria = criteria.isActive();
    // The matcher's clock is read once, not once per item.
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<qsizetype> kept;
    kept.reserve(size_t(m_searchTexts.size()));
    for (qsizetype i = 0; i < m_searchTexts.size(); ++i) {
        if (!query.isEmpty() && !m_searchTexts.at(i).contains(query))
            continue;
        if (checksCriteria && !listFilterMatches(criteria, {}, factsOf(i), now))
            continue;
        kept.push_back(i);
    }
    if (filter.sort == ListSortOption::titleAz) {
        // Stable, so titles equal once lower-cased keep their loaded order: b, A, a gives 1, 2, 0.
        std::stable_sort(kept.begin(), kept.end(),
                         [this](qsizetype a, qsizetype b) { return m_titles.at(a) < m_titles.at(b); });
    }
    return kept;
}

} // namespace kiru
