#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/selling/presentation/states/seller_dashboard_state.h"

namespace kiru {

class GetDashboardCountsUseCase;

// The seller's four marketplace figures. Every load shows the loading state
// until its answer arrives.
class SellerDashboardBloc : public ListHolder<SellerDashboardEvent, SellerDashboardState> {
public:
    explicit SellerDashboardBloc(std::shared_ptr<GetDashboardCountsUseCase> getCounts);

protected:
    void handle(SellerDashboardEvent event) override;

private:
    std::shared_ptr<GetDashboardCountsUseCase> m_getCounts;
};

} // namespace kiru
