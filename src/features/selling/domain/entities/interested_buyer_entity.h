#pragma once

#include <QString>
#include <optional>

namespace kiru {

// A buyer interested in one of the seller's listings.
struct InterestedBuyerEntity {
    int bookId = 0;
    int buyerId = 0;
    QString title;
    std::optional<QString> buyerName;
    std::optional<QString> buyerCity;
    std::optional<QString> buyerPhone;
    std::optional<int> interestId;

    bool canPhone() const { return buyerPhone && !buyerPhone->trimmed().isEmpty(); }
    bool operator==(const InterestedBuyerEntity &) const = default;
};

} // namespace kiru
