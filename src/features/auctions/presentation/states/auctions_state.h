#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/auctions/domain/entities/auction_entity.h"

namespace kiru {

enum class AuctionsStatus { initial, loading, success, failure };

// The auctions; a bid is told by `isActionLoading` and, once answered,
// `actionMessage` (cleared when the next load or bid starts).
struct AuctionsState {
    AuctionsStatus status = AuctionsStatus::initial;
    QList<AuctionEntity> items;
    std::optional<QString> errorMessage;
    std::optional<QString> actionMessage;
    bool isActionLoading = false;
    RefreshNotice refreshNotice; // a reload that failed while auctions were shown

    bool operator==(const AuctionsState &) const = default;
};

struct AuctionsLoadRequested {
    bool operator==(const AuctionsLoadRequested &) const = default;
};

struct AuctionsRefreshRequested {
    bool quiet = false; // no loading state over the auctions shown
    bool operator==(const AuctionsRefreshRequested &) const = default;
};

struct AuctionsPlaceBidRequested {
    PlaceBidParams params;
    bool operator==(const AuctionsPlaceBidRequested &) const = default;
};

using AuctionsEvent = std::variant<AuctionsLoadRequested, AuctionsRefreshRequested, AuctionsPlaceBidRequested>;

} // namespace kiru
