#pragma once

#include <QList>
#include <QString>

#include "core/widgets/filters/list_search_texts.h"
#include "features/reviews/domain/entities/review_entity.h"

namespace kiru {

// The loaded reviews, read once per load for the searches and orders the
// list page runs at every keystroke: each review's search texts (book,
// author, review title, excerpt, genre) and its title, lower-cased.
class ReviewsVisible {
public:
    ReviewsVisible() = default;
    explicit ReviewsVisible(QList<ReviewEntity> items);

    const QList<ReviewEntity> &items() const { return m_items; }
    // The reviews a filter lets through, in the order it asks for: the
    // search matches any of the texts; the category is the genre; the
    // rating a minimum.
    QList<ReviewEntity> visible(const ListFilter &filter) const;

private:
    QList<ReviewEntity> m_items;
    ListSearchTexts m_texts;
};

} // namespace kiru
