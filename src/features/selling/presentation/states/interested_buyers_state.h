#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/selling/domain/entities/interested_buyer_entity.h"

namespace kiru {

enum class InterestedBuyersStatus { Initial, Loading, Success, Failure };

struct InterestedBuyersState {
    InterestedBuyersStatus status = InterestedBuyersStatus::Initial;
    QList<InterestedBuyerEntity> items; // in the web service's order
    std::optional<int> bookId;          // the listing the list is limited to
    std::optional<QString> errorMessage;
    RefreshNotice refreshNotice; // a reload that failed while buyers were shown

    bool operator==(const InterestedBuyersState &) const = default;
};

// An absent or non-positive id lists the buyers of all the seller's listings.
struct InterestedBuyersLoadRequested {
    std::optional<int> bookId;
    bool quiet = false; // no loading state over the buyers shown
    bool operator==(const InterestedBuyersLoadRequested &) const = default;
};

using InterestedBuyersEvent = std::variant<InterestedBuyersLoadRequested>;

} // namespace kiru
