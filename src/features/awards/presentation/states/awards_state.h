#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/awards/domain/entities/award_entity.h"

namespace kiru {

enum class AwardsListStatus { initial, loading, success, failure };

// The awards the "/awards" gate picks from.
struct AwardsListState {
    AwardsListStatus status = AwardsListStatus::initial;
    QList<AwardListItemEntity> items;
    std::optional<QString> errorMessage;

    bool operator==(const AwardsListState &) const = default;
};

struct AwardsListLoadRequested {
    bool operator==(const AwardsListLoadRequested &) const = default;
};

struct AwardsListRefreshRequested {
    bool operator==(const AwardsListRefreshRequested &) const = default;
};

using AwardsListEvent = std::variant<AwardsListLoadRequested, AwardsListRefreshRequested>;

enum class AwardDetailStatus { initial, loading, success, failure };

// One award; a vote is told by `isActionLoading`, `votingNomineeId` and, once
// answered, `actionMessage` (cleared when the next load or vote starts).
struct AwardDetailState {
    AwardDetailStatus status = AwardDetailStatus::initial;
    std::optional<AwardDetailEntity> award;
    std::optional<QString> errorMessage;
    std::optional<QString> actionMessage;
    bool isActionLoading = false;
    std::optional<int> votingNomineeId; // the nominee whose vote is being sent

    bool operator==(const AwardDetailState &) const = default;
};

struct AwardDetailLoadRequested {
    int awardId = 0;
    bool operator==(const AwardDetailLoadRequested &) const = default;
};

struct AwardVoteRequested {
    int awardId = 0;
    int categoryId = 0;
    int nomineeId = 0;
    bool operator==(const AwardVoteRequested &) const = default;
};

using AwardDetailEvent = std::variant<AwardDetailLoadRequested, AwardVoteRequested>;

} // namespace kiru
