/*
 * Loads the seller's marketplace counts through ListHolder, in answer to its single event.
 */
#include "features/selling/presentation/states/seller_dashboard_bloc.h"

#include "features/selling/domain/usecases/get_dashboard_counts_use_case.h"

namespace kiru {

SellerDashboardBloc::SellerDashboardBloc(std::shared_ptr<GetDashboardCountsUseCase> getCounts)
    : ListHolder({SellerDashboardStatus::Loading, SellerDashboardStatus::Success, SellerDashboardStatus::Failure}),
      m_getCounts(std::move(getCounts))
{
}

void SellerDashboardBloc::handle(SellerDashboardEvent event)
{
    // The step for the answer replaces the counts as a whole, so figures from two loads never mix.
    // The use case is captured by value, apart from the bloc.
    load(
        std::get<SellerDashboardLoadRequested>(event).quiet, [getCounts = m_getCounts] { return getCounts->call(); },
        [](SellerDashboardState &shown, const SellerDashboardCounts &counts) { shown.counts = counts; });
}

} // namespace kiru
