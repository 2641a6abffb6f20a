/*
 * Forwards a request for the seller's own listings to the selling repository and returns its
 * asynchronous result unchanged.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// The signed-in seller's own listings.
class GetMyListingsUseCase : public UseCase<SellingRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<SellerListingEntity>>> call() { return m_repository->getMyListings(); }
};

} // namespace kiru
