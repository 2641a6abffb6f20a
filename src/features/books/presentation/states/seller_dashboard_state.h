/*
 * Defines the values that go in and out of the dashboard's bloc: a load event in, a state out. The
 * counts are empty until a first load succeeds, so a reader must check them as well as the status.
 */
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "features/books/domain/entities/seller_dashboard_counts.h"

namespace kiru {

enum class SellerDashboardStatus { Initial, Loading, Success, Failure };

struct SellerDashboardState {
    SellerDashboardStatus status = SellerDashboardStatus::Initial;
    std::optional<SellerDashboardCounts> counts; // the last loaded counts, kept while reloading
    std::optional<QString> errorMessage;

    bool operator==(const SellerDashboardState &) const = default;
};

struct SellerDashboardLoadRequested {
    bool operator==(const SellerDashboardLoadRequested &) const = default;
};

using SellerDashboardEvent = std::variant<SellerDashboardLoadRequested>;

} // namespace kiru
