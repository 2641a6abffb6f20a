/*
 * Passes a request for the dashboard figures straight to the repository, whose Result carries
 * either the counts or a Failure.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/selling/domain/repositories/selling_repository.h"

namespace kiru {

// The seller dashboard's figures.
class GetDashboardCountsUseCase : public UseCase<SellingRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<SellerDashboardCounts>> call() { return m_repository->getDashboardCounts(); }
};

} // namespace kiru
