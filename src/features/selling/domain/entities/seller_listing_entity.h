#pragma once

#include <QString>
#include <optional>

namespace kiru {

// One of the signed-in seller's own listings.
struct SellerListingEntity {
    int bookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<QString> status;
    std::optional<QString> coverUrl;
    int interestCount = 0;

    bool isAvailable() const { return status == QStringLiteral("available"); }
    bool operator==(const SellerListingEntity &) const = default;
};

} // namespace kiru
