#pragma once

#include <QJsonObject>

#include "features/reviews/domain/entities/review_entity.h"

namespace kiru {

// A review object of the web service (`review_id`, `book_title` else
// `review_title`, ...); flags are set only by true or the number 1.
ReviewEntity parseReview(const QJsonObject &object);
ReviewCommentEntity parseReviewComment(const QJsonObject &object);

} // namespace kiru
