#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/books/presentation/states/seller_dashboard_state.h"

namespace kiru {

class GetDashboardCountsUseCase;

// The seller's four marketplace figures. Every load shows the loading state
// until its answer arrives.
class SellerDashboardBloc : public Bloc<SellerDashboardEvent, SellerDashboardState> {
public:
    explicit SellerDashboardBloc(std::shared_ptr<GetDashboardCountsUseCase> getCounts);

protected:
    void handle(SellerDashboardEvent event) override;

private:
    QCoro::Task<> onLoad(bool quiet);

    std::shared_ptr<GetDashboardCountsUseCase> m_getCounts;
    LatestRequest m_loads;
};

} // namespace kiru
