#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/reviews/domain/entities/review_entity.h"

namespace kiru {

enum class ReviewDetailStatus { initial, loading, success, failure };
enum class ReviewCommentsStatus { initial, loading, success, failure };

// One review with its comments; the like, follow and comment controls follow
// their own in-flight flags.
struct ReviewDetailState {
    ReviewDetailStatus status = ReviewDetailStatus::initial;
    std::optional<ReviewEntity> review;
    // The load's failure; it stays until the next load.
    std::optional<QString> errorMessage;
    bool likeInFlight = false;
    bool followInFlight = false;
    ReviewCommentsStatus commentsStatus = ReviewCommentsStatus::initial;
    QList<ReviewCommentEntity> comments;
    bool commentSubmitting = false;
    // A failed comments load or post; only until the next emission.
    std::optional<QString> commentError;
    // A failed like or follow; cleared when the next one starts.
    std::optional<QString> actionMessage;

    bool operator==(const ReviewDetailState &) const = default;
};

struct ReviewDetailLoadRequested {
    int reviewId = 0;
    bool operator==(const ReviewDetailLoadRequested &) const = default;
};

struct ReviewDetailLikeToggleRequested {
    int reviewId = 0;
    bool operator==(const ReviewDetailLikeToggleRequested &) const = default;
};

struct ReviewDetailCommentsLoadRequested {
    int reviewId = 0;
    bool operator==(const ReviewDetailCommentsLoadRequested &) const = default;
};

struct ReviewDetailCommentSubmitRequested {
    int reviewId = 0;
    QString body;
    bool operator==(const ReviewDetailCommentSubmitRequested &) const = default;
};

// Follows or unfollows the loaded review's reviewer.
struct ReviewDetailFollowToggleRequested {
    bool operator==(const ReviewDetailFollowToggleRequested &) const = default;
};

using ReviewDetailEvent =
    std::variant<ReviewDetailLoadRequested, ReviewDetailLikeToggleRequested, ReviewDetailCommentsLoadRequested,
                 ReviewDetailCommentSubmitRequested, ReviewDetailFollowToggleRequested>;

} // namespace kiru
