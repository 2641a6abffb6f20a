#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/community/domain/entities/review_entity.h"

namespace kiru {

enum class ReviewsStatus { initial, loading, success, failure };

// The reviews list and the outcome of the last publish.
struct ReviewsState {
    ReviewsStatus status = ReviewsStatus::initial;
    QList<ReviewEntity> items;
    std::optional<QString> errorMessage;
    // "review_created:<id>" after a publish the web service gave an id
    // (the write page turns it into navigation), else the outcome's text.
    std::optional<QString> actionMessage;
    bool isActionLoading = false;

    bool operator==(const ReviewsState &) const = default;
};

struct ReviewsLoadRequested {
    bool operator==(const ReviewsLoadRequested &) const = default;
};

struct ReviewsRefreshRequested {
    bool operator==(const ReviewsRefreshRequested &) const = default;
};

struct ReviewsCreateRequested {
    WriteReviewParams params;
    bool operator==(const ReviewsCreateRequested &) const = default;
};

using ReviewsEvent = std::variant<ReviewsLoadRequested, ReviewsRefreshRequested, ReviewsCreateRequested>;

} // namespace kiru
