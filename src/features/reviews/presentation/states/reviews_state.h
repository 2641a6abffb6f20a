#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/reviews/domain/entities/review_entity.h"

namespace kiru {

enum class ReviewsStatus { initial, loading, success, failure };

// The reviews list and the outcome of the last publish.
struct ReviewsState {
    ReviewsStatus status = ReviewsStatus::initial;
    QList<ReviewEntity> items;
    std::optional<QString> errorMessage;
    // A failed publish's message; never set by a success, so no text can
    // pass for one.
    std::optional<QString> actionMessage;
    bool isActionLoading = false;
    // The last publish succeeded, with the new review's id when the web
    // service gave one. Cleared with the message by the next load or publish.
    bool published = false;
    std::optional<int> createdReviewId;
    RefreshNotice refreshNotice; // a reload that failed while reviews were shown

    bool operator==(const ReviewsState &) const = default;
};

struct ReviewsLoadRequested {
    bool operator==(const ReviewsLoadRequested &) const = default;
};

struct ReviewsRefreshRequested {
    bool quiet = false; // no loading state over the reviews shown
    bool operator==(const ReviewsRefreshRequested &) const = default;
};

struct ReviewsCreateRequested {
    WriteReviewParams params;
    bool operator==(const ReviewsCreateRequested &) const = default;
};

using ReviewsEvent = std::variant<ReviewsLoadRequested, ReviewsRefreshRequested, ReviewsCreateRequested>;

} // namespace kiru
