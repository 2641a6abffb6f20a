#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/lottery/domain/entities/lottery_entity.h"

namespace kiru {

enum class LotteryStatus { initial, loading, success, failure };

// The draws and the user's tickets; a booking is told by `isActionLoading`
// and, once answered, `actionMessage` (cleared when the next load or
// booking starts).
struct LotteryState {
    LotteryStatus status = LotteryStatus::initial;
    QList<LotteryDrawEntity> draws;
    LotteryTicketsResult tickets;
    std::optional<QString> errorMessage;
    std::optional<QString> actionMessage;
    bool isActionLoading = false;
    RefreshNotice refreshNotice; // a reload that failed while the draws were shown

    bool operator==(const LotteryState &) const = default;
};

struct LotteryLoadRequested {
    bool operator==(const LotteryLoadRequested &) const = default;
};

struct LotteryRefreshRequested {
    bool quiet = false; // no loading state over the draws shown
    bool operator==(const LotteryRefreshRequested &) const = default;
};

struct LotteryBuyTicketRequested {
    int drawId = 0;
    bool operator==(const LotteryBuyTicketRequested &) const = default;
};

using LotteryEvent = std::variant<LotteryLoadRequested, LotteryRefreshRequested, LotteryBuyTicketRequested>;

} // namespace kiru
