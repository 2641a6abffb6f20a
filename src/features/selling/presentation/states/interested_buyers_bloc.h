#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/selling/presentation/states/interested_buyers_state.h"

namespace kiru {

class GetInterestedBuyersUseCase;

// The buyers interested in the seller's listings, or in one of them. A
// failed reload keeps the buyers shown; a quiet one shows no loading state.
class InterestedBuyersBloc : public ListHolder<InterestedBuyersEvent, InterestedBuyersState> {
public:
    explicit InterestedBuyersBloc(std::shared_ptr<GetInterestedBuyersUseCase> getBuyers);

protected:
    void handle(InterestedBuyersEvent event) override;

private:
    std::shared_ptr<GetInterestedBuyersUseCase> m_getBuyers;
};

} // namespace kiru
