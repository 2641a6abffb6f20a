/*
 * Loads the seller's dashboard counts. onLoad takes a ticket before it waits for the use case,
 * then passes ticket, result and the current state to settledReload, which picks one of the two
 * folds or returns nothing to emit.
 */
#include "features/books/presentation/states/seller_dashboard_bloc.h"

#include "core/state/settled_reload.h"
#include "features/books/domain/usecases/get_dashboard_counts_use_case.h"

namespace kiru {

SellerDashboardBloc::SellerDashboardBloc(std::shared_ptr<GetDashboardCountsUseCase> getCounts)
    : m_getCounts(std::move(getCounts))
{
}

void SellerDashboardBloc::handle(SellerDashboardEvent event)
{
    std::visit(Overloaded{[this](SellerDashboardLoadRequested &request) { onLoad(request.quiet); }}, event);
}

QCoro::Task<> SellerDashboardBloc::onLoad(bool quiet)
{
    // Held in the coroutine frame until the end, because the bloc's members are used again after
    // the wait.
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == SellerDashboardStatus::Success)) {
        // The loading state starts as a copy, so counts loaded earlier stay in it.
        SellerDashboardState loading = state();
        loading.status = SellerDashboardStatus::Loading;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<SellerDashboardCounts> result = co_await m_getCounts->call();
    SellerDashboardState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == SellerDashboardStatus::Success,
        [](SellerDashboardState &shown, const SellerDashboardCounts &counts) {
            shown.status = SellerDashboardStatus::Success;
            shown.counts = counts;
        },
        [](SellerDashboardState &shown, const QString &message) {
            // Only status and message change; the counts are left as they were.
            shown.status = SellerDashboardStatus::Failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
