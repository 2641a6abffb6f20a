/*
 * Holds a fixed list of reviews with lower-cased search texts and titles prepared once, and
 * derives the filtered, sorted list from them on demand. The constructor fills two lists parallel
 * to the items, so one index addresses a review, its search text and its title. Filtering collects
 * such indices, and reviews are copied out only after that.
 */
#include "features/community/presentation/pages/reviews_visible.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <vector>

#include "core/widgets/filters/list_sort.h"

namespace kiru {

ReviewsVisible::ReviewsVisible(QList<ReviewEntity> items) : m_items(std::move(items))
{
    m_searchTexts.reserve(m_items.size());
    m_titles.reserve(m_items.size());
    for (const ReviewEntity &review : std::as_const(m_items)) {
        // Absent optional texts are left out: a title "Dune" with only the genre "Sci-Fi" is
        // stored as "dune", a line break, "sci-fi".
        QStringList texts{review.bookTitle};
        for (const std::optional<QString> &text :
             {review.authorName, review.reviewTitle, review.excerpt, review.genre}) {
            if (text)
                texts.append(*text);
        }
        // A typed query holds no line break, so it never spans two texts.
        m_searchTexts.append(texts.join(QLatin1Char('\n')).toLower());
        m_titles.append(review.bookTitle.toLower());
    }
}

QList<ReviewEntity> ReviewsVisible::visible(const ListFilter &filter) const
{
    // Lower-cased like the stored texts, so " DUNE " finds "dune"; a query of blanks becomes empty
    // and filters nothing.
    const QString query = filter.query.trimmed().toLower();
    // The other criteria go through the kit's matcher; the query is matched
    // here against the texts read once.
    const ListFilter criteria = filter.withQuery(QString());
    // When no other criterion is set, the loop skips building facts for each review.
    const bool checksCriteria = criteria.isActive();
    // The matcher's clock is read once, not once per review.
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<qsizetype> kept;
    kept.reserve(size_t(m_items.size()));
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (!query.isEmpty() && !m_searchTexts.at(i).contains(query))
            continue;
        if (checksCriteria) {
            const ReviewEntity &review = m_items.at(i);
            ListItemFacts facts;
            facts.category = review.genre;
            facts.rating = review.rating;
            facts.likesCount = review.likesCount;
            facts.commentsCount = review.commentsCount;
            if (!listFilterMatches(criteria, {}, facts, now))
                continue;
        }
        kept.push_back(i);
    }
    if (filter.sort == ListSortOption::titleAz) {
        // Sorts indices, not reviews, by the prepared titles. Equal titles keep their list order:
        // "b", "A", "a" gives the indices 1, 2, 0.
        std::stable_sort(kept.begin(), kept.end(),
                         [this](qsizetype a, qsizetype b) { return m_titles.at(a) < m_titles.at(b); });
    }
    QList<ReviewEntity> shown;
    shown.reserve(qsizetype(kept.size()));
    for (const qsizetype i : kept)
        shown.append(m_items.at(i));
    // Titles are sorted by now, and `newest` keeps the order in which the items were given; no
    // date is compared here.
    if (filter.sort == ListSortOption::titleAz || filter.sort == ListSortOption::newest)
        return shown;
    ListSortAccessors<ReviewEntity> read;
    read.titleOf = [](const ReviewEntity &review) { return std::optional<QString>(review.bookTitle); };
    read.likesOf = [](const ReviewEntity &review) { return std::optional<int>(review.likesCount); };
    read.commentsOf = [](const ReviewEntity &review) { return std::optional<int>(review.commentsCount); };
    return applyListSort(shown, filter.sort, read);
}

} // namespace kiru
