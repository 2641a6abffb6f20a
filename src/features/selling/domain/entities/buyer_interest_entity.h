#pragma once

#include <QString>
#include <optional>

namespace kiru {

// A listing in which the signed-in user has expressed interest.
struct BuyerInterestEntity {
    int bookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<QString> sellerName;
    std::optional<QString> coverUrl;

    bool operator==(const BuyerInterestEntity &) const = default;
};

} // namespace kiru
