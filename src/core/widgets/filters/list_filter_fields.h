#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/constants/listing_options.h"

namespace kiru {

// A list page's declaration of the criteria its filter sheet offers.
struct ListFilterFields {
    bool category = false;
    bool price = false;
    bool city = false;
    bool language = false;
    bool rare = false;
    bool condition = false;
    QList<ListingOption> conditionOptions;
    bool status = false;
    QStringList statusOptions;
    bool rating = false;
    bool sort = false;
    bool priceSort = false;
    bool cityDropdown = false;
    bool freeOnly = false;
    bool onlineOnly = false;
    bool myBid = false;
    bool ticket = false;
    bool image = false;
    bool minLikes = false;
    bool minComments = false;
    bool endsWithin = false;
    bool engagementSort = false;
    std::optional<QString> priceLabel;

    // Whether the sheet has any section at all (the sort and price-order
    // options, the option lists and the label do not count).
    bool hasAny() const
    {
        return category || price || city || language || rare || condition || status || rating || freeOnly ||
               onlineOnly || myBid || ticket || image || minLikes || minComments || endsWithin || sort;
    }
};

} // namespace kiru
