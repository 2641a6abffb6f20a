/*
 * Sorts a transaction's raw status into four groups, derives the label shown for it, and defines
 * when two transactions count as equal. Each group accepts two spellings.
 */
#include "features/rentals/domain/entities/rental_entities.h"

#include <tuple>

namespace kiru {

bool RentalTransactionEntity::isPending() const
{
    return status == QLatin1String("pending_approval") || status == QLatin1String("pending");
}

bool RentalTransactionEntity::isActive() const
{
    return status == QLatin1String("active") || status == QLatin1String("approved");
}

bool RentalTransactionEntity::isReturned() const
{
    return status == QLatin1String("completed") || status == QLatin1String("returned");
}

bool RentalTransactionEntity::isRejected() const
{
    return status == QLatin1String("cancelled") || status == QLatin1String("rejected");
}

// The groups share no status, so the order of the tests does not matter. "approved" gives
// "Active"; "overdue" matches none and comes back unchanged.
QString RentalTransactionEntity::statusLabel() const
{
    if (isPending())
        return QStringLiteral("Pending");
    if (isActive())
        return QStringLiteral("Active");
    if (isReturned())
        return QStringLiteral("Returned");
    if (isRejected())
        return QStringLiteral("Rejected");
    return status;
}

// The fields are listed by hand, so a new one is ignored until it is added here. MyRentalsHub
// compares its lists through this operator: two hubs that differ only in a refundAmount are equal.
bool RentalTransactionEntity::operator==(const RentalTransactionEntity &other) const
{
    const auto compared = [](const RentalTransactionEntity &t) {
        return std::tie(t.transactionId, t.rentalBookId, t.title, t.status, t.authorName, t.coverUrl, t.stakeAmount,
                        t.renterName, t.ownerName, t.paymentScreenshotUrl, t.createdAt);
    };
    return compared(*this) == compared(other);
}

} // namespace kiru
