#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/awards/presentation/states/awards_state.h"

namespace kiru {

class GetAwardsListUseCase;

// The list of awards; load and refresh alike keep the items held so far
// until the answer comes. The newest load wins.
class AwardsListBloc : public Bloc<AwardsListEvent, AwardsListState> {
public:
    explicit AwardsListBloc(std::shared_ptr<GetAwardsListUseCase> getAwards);

protected:
    void handle(AwardsListEvent event) override;

private:
    QCoro::Task<> onLoad();

    std::shared_ptr<GetAwardsListUseCase> m_getAwards;
    int m_loadGeneration = 0;
};

} // namespace kiru
