#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/reviews/domain/entities/reviewer_studio_entity.h"

namespace kiru {

enum class ReviewerStudioStatus { initial, loading, success, failure };

struct ReviewerStudioState {
    ReviewerStudioStatus status = ReviewerStudioStatus::initial;
    // The last studio loaded, kept through a reload and a failed one.
    std::optional<ReviewerStudioEntity> studio;
    std::optional<QString> errorMessage;
    RefreshNotice refreshNotice; // a reload that failed while the studio was shown

    bool operator==(const ReviewerStudioState &) const = default;
};

struct ReviewerStudioLoadRequested {
    bool quiet = false; // no loading state over the studio shown
    bool operator==(const ReviewerStudioLoadRequested &) const = default;
};

using ReviewerStudioEvent = std::variant<ReviewerStudioLoadRequested>;

} // namespace kiru
