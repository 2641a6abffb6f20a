#include "features/books/presentation/states/seller_dashboard_bloc.h"

#include "features/books/domain/usecases/get_dashboard_counts_use_case.h"

namespace kiru {

SellerDashboardBloc::SellerDashboardBloc(std::shared_ptr<GetDashboardCountsUseCase> getCounts)
    : m_getCounts(std::move(getCounts))
{
}

void SellerDashboardBloc::handle(SellerDashboardEvent event)
{
    std::visit(Overloaded{[this](SellerDashboardLoadRequested &) { onLoad(); }}, event);
}

QCoro::Task<> SellerDashboardBloc::onLoad()
{
    auto self = keepAlive();
    SellerDashboardState loading = state();
    loading.status = SellerDashboardStatus::Loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<SellerDashboardCounts> result = co_await m_getCounts->call();
    SellerDashboardState done = state();
    done.errorMessage.reset();
    if (result.isLeft()) {
        done.status = SellerDashboardStatus::Failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = SellerDashboardStatus::Success;
        done.counts = result.right();
    }
    emit(done);
}

} // namespace kiru
