#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/selling/presentation/states/my_interests_state.h"

namespace kiru {

class GetMyInterestsUseCase;
class RemoveInterestUseCase;

// The listings the signed-in user is interested in. A removal takes the
// listing out of the list it holds without loading the list again.
class MyInterestsBloc : public ListHolder<MyInterestsEvent, MyInterestsState> {
public:
    MyInterestsBloc(std::shared_ptr<GetMyInterestsUseCase> getInterests,
                    std::shared_ptr<RemoveInterestUseCase> removeInterest);

protected:
    void handle(MyInterestsEvent event) override;

private:
    std::shared_ptr<GetMyInterestsUseCase> m_getInterests;
    std::shared_ptr<RemoveInterestUseCase> m_removeInterest;
};

} // namespace kiru
