/*
 * Filters and orders loaded reviews in memory: the constructor collects their search texts in step
 * with m_items, and visible() matches the two by index.
 */
#include "features/reviews/presentation/pages/reviews_visible.h"

#include <QStringList>

#include "core/widgets/filters/list_sort.h"

namespace kiru {

ReviewsVisible::ReviewsVisible(QList<ReviewEntity> items) : m_items(std::move(items))
{
    m_texts.reserve(m_items.size());
    for (const ReviewEntity &review : std::as_const(m_items)) {
        QStringList texts{review.bookTitle};
        // These four join only when set: a review with a genre but no author, title or excerpt
        // gets two texts, book title and genre.
        for (const std::optional<QString> &text :
             {review.authorName, review.reviewTitle, review.excerpt, review.genre}) {
            if (text)
                texts.append(*text);
        }
        // Runs once per review, in m_items order, so index i means the same review in both;
        // visible() depends on that.
        m_texts.append(texts, review.bookTitle);
    }
}

QList<ReviewEntity> ReviewsVisible::visible(const ListFilter &filter) const
{
    QList<ReviewEntity> shown = ListSearchTexts::pick(m_items, m_texts.kept(filter, [this](qsizetype i) {
        const ReviewEntity &review = m_items.at(i);
        ListItemFacts facts;
        facts.category = review.genre;
        facts.rating = review.rating;
        facts.likesCount = review.likesCount;
        facts.commentsCount = review.commentsCount;
        return facts;
    }));
    // These two orders skip applyListSort() and keep the order kept() and pick() produced.
    if (filter.sort == ListSortOption::titleAz || filter.sort == ListSortOption::newest)
        return shown;
    ListSortAccessors<ReviewEntity> read;
    read.titleOf = [](const ReviewEntity &review) { return std::optional<QString>(review.bookTitle); };
    read.likesOf = [](const ReviewEntity &review) { return std::optional<int>(review.likesCount); };
    read.commentsOf = [](const ReviewEntity &review) { return std::optional<int>(review.commentsCount); };
    return applyListSort(shown, filter.sort, read);
}

} // namespace kiru
