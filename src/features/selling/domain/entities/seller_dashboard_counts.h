#pragma once

namespace kiru {

// The seller dashboard's four figures.
struct SellerDashboardCounts {
    int listings = 0;
    int available = 0;
    int interests = 0;        // the user's own expressions of interest
    int interestedBuyers = 0; // buyers interested in the user's listings

    bool operator==(const SellerDashboardCounts &) const = default;
};

} // namespace kiru
