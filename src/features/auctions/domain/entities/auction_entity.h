#pragma once

#include <QString>
#include <optional>

namespace kiru {

// One book auction ("tender" to the web service).
struct AuctionEntity {
    int tenderId = 0;
    QString title = QStringLiteral("Auction");
    std::optional<QString> authorName;
    std::optional<QString> imageUrl; // absolute
    double highestBid = 0.0;         // falls back to the starting price
    std::optional<double> startingPrice;
    std::optional<QString> status;  // shown as received
    std::optional<QString> endDate; // shown as received
    std::optional<int> participantsCount;
    std::optional<double> userHighestBid; // the signed-in user's own highest bid

    bool operator==(const AuctionEntity &) const = default;
};

struct PlaceBidParams {
    int tenderId = 0;
    double amount = 0.0; // in birr

    bool operator==(const PlaceBidParams &) const = default;
};

struct PlaceBidResult {
    std::optional<QString> bidNumber;
    QString message;

    bool operator==(const PlaceBidResult &) const = default;
};

} // namespace kiru
