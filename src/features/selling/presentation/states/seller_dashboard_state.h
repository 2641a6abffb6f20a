#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/selling/domain/entities/seller_dashboard_counts.h"

namespace kiru {

enum class SellerDashboardStatus { Initial, Loading, Success, Failure };

struct SellerDashboardState {
    SellerDashboardStatus status = SellerDashboardStatus::Initial;
    std::optional<SellerDashboardCounts> counts; // the last loaded counts, kept while reloading
    std::optional<QString> errorMessage;
    RefreshNotice refreshNotice; // a reload that failed while the counts were shown

    bool operator==(const SellerDashboardState &) const = default;
};

struct SellerDashboardLoadRequested {
    bool quiet = false; // no loading view over the counts shown
    bool operator==(const SellerDashboardLoadRequested &) const = default;
};

using SellerDashboardEvent = std::variant<SellerDashboardLoadRequested>;

} // namespace kiru
