#pragma once

#include <QString>
#include <optional>

namespace kiru {

// One book review. Only the counts and the user's like and follow change on
// the client (copyWith); everything else stays as the web service sent it,
// dates included.
struct ReviewEntity {
    int reviewId = 0;
    QString bookTitle;
    std::optional<QString> authorName;
    std::optional<QString> reviewTitle;
    std::optional<QString> excerpt;
    QString reviewBody;
    int rating = 0;
    std::optional<QString> coverImageUrl; // absolute
    int likesCount = 0;
    int commentsCount = 0;
    int reviewerId = 0;
    std::optional<QString> reviewerName;
    std::optional<QString> genre;
    bool userLiked = false;
    bool userFollowing = false;
    int reviewerFollowers = 0;
    std::optional<QString> createdAt;

    ReviewEntity copyWith(std::optional<int> likesCount, std::optional<int> commentsCount,
                          std::optional<int> reviewerFollowers, std::optional<bool> userLiked,
                          std::optional<bool> userFollowing) const
    {
        ReviewEntity copy = *this;
        copy.likesCount = likesCount.value_or(this->likesCount);
        copy.commentsCount = commentsCount.value_or(this->commentsCount);
        copy.reviewerFollowers = reviewerFollowers.value_or(this->reviewerFollowers);
        copy.userLiked = userLiked.value_or(this->userLiked);
        copy.userFollowing = userFollowing.value_or(this->userFollowing);
        return copy;
    }

    bool operator==(const ReviewEntity &) const = default;
};

// One comment on a review.
struct ReviewCommentEntity {
    int commentId = 0;
    QString commentBody;
    std::optional<QString> fullName;
    std::optional<QString> avatarUrl; // absolute
    std::optional<QString> createdAt;

    bool operator==(const ReviewCommentEntity &) const = default;
};

// A review to publish; the write page fills every field.
struct WriteReviewParams {
    QString bookTitle;
    QString authorName;
    QString reviewTitle;
    QString reviewBody;
    int rating = 0;

    bool operator==(const WriteReviewParams &) const = default;
};

struct WriteReviewResult {
    std::optional<int> reviewId; // when the web service gave one

    bool operator==(const WriteReviewResult &) const = default;
};

// A review's like count and the user's like after a toggle.
struct ReviewLikeResult {
    int count = 0;
    bool liked = false;

    bool operator==(const ReviewLikeResult &) const = default;
};

} // namespace kiru
