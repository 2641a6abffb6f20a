#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kiru {

struct ReviewEntity;

// The texts of a review's row in the list: the excerpt (or the body when
// there is none; an empty excerpt shows nothing), and the likes and
// comments line ("3 likes · 2 comments", empty when both are 0).
QString reviewTileExcerpt(const ReviewEntity &review);
QString reviewTileMeta(const ReviewEntity &review);
// The tile's name for screen readers: the book, the stars, the review's
// title and its reviewer.
QString reviewTileName(const ReviewEntity &review);
// The rating as stars, nothing for 0 or less.
QString reviewStars(int rating);

// One review in the list: the cover, the book, the review's title and
// excerpt, its counts and the reviewer. A tap opens the review; a tap on
// the reviewer's name opens their profile (when they have an id).
QWidget *reviewTile(const ReviewEntity &review, std::function<void()> onOpen, std::function<void()> onReviewer);

} // namespace kiru
