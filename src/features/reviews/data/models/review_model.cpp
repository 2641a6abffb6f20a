/*
 * Copies the JSON of reviews and comments into entities, one field at a time. Numbers and required
 * text go through converters that yield a plain value, and optional text through one that can
 * yield none, so a caller can tell a missing author from a given one. Neither function rejects an
 * object, so checking that there is one is left to the caller.
 */
#include "features/reviews/data/models/review_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

ReviewEntity parseReview(const QJsonObject &object)
{
    ReviewEntity review;
    review.reviewId = asIntOr(object.value(QLatin1String("review_id")));
    // With only `review_title` present, say "A fine read", both bookTitle and reviewTitle become
    // "A fine read".
    review.bookTitle = asText(communityValueOf(object, QLatin1String("book_title"), QLatin1String("review_title")));
    review.authorName = asTextOrNull(object.value(QLatin1String("author_name")));
    review.reviewTitle = asTextOrNull(object.value(QLatin1String("review_title")));
    review.excerpt = asTextOrNull(object.value(QLatin1String("excerpt")));
    review.reviewBody = asText(communityValueOf(object, QLatin1String("review_body"), QLatin1String("content")));
    review.rating = asIntOr(object.value(QLatin1String("rating")));
    // Either key may carry the cover; communityMediaUrl turns the value into the absolute address
    // the entity promises.
    review.coverImageUrl =
        communityMediaUrl(communityValueOf(object, QLatin1String("cover_image_url"), QLatin1String("cover_image")));
    review.likesCount = asIntOr(object.value(QLatin1String("likes_count")));
    review.commentsCount = asIntOr(object.value(QLatin1String("comments_count")));
    review.reviewerId = asIntOr(object.value(QLatin1String("reviewer_id")));
    review.reviewerName = asTextOrNull(object.value(QLatin1String("reviewer_name")));
    review.genre = asTextOrNull(object.value(QLatin1String("genre")));
    review.userLiked = communityIsTruthy(object.value(QLatin1String("user_liked")));
    review.userFollowing = communityIsTruthy(object.value(QLatin1String("user_following")));
    review.reviewerFollowers = asIntOr(object.value(QLatin1String("reviewer_followers")));
    // The date stays text and is not parsed, so its format is not checked here.
    review.createdAt = asTextOrNull(object.value(QLatin1String("created_at")));
    return review;
}

ReviewCommentEntity parseReviewComment(const QJsonObject &object)
{
    ReviewCommentEntity comment;
    comment.commentId = asIntOr(object.value(QLatin1String("comment_id")));
    comment.commentBody = asText(object.value(QLatin1String("comment_body")));
    comment.fullName = asTextOrNull(object.value(QLatin1String("full_name")));
    // Handled like a review's cover, since the entity wants an absolute address here too.
    comment.avatarUrl = communityMediaUrl(object.value(QLatin1String("avatar_url")));
    comment.createdAt = asTextOrNull(object.value(QLatin1String("created_at")));
    return comment;
}

} // namespace kiru
