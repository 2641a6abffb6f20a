#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/reviews/presentation/states/reviewer_studio_state.h"

namespace kiru {

class GetReviewerStudioUseCase;

// The reviewer studio. Every load but a quiet one (a retry, F5) passes
// through loading; loads settle through LatestRequest, so a failed reload
// never hides the studio shown.
class ReviewerStudioBloc : public Bloc<ReviewerStudioEvent, ReviewerStudioState> {
public:
    explicit ReviewerStudioBloc(std::shared_ptr<GetReviewerStudioUseCase> getStudio);

protected:
    void handle(ReviewerStudioEvent event) override;

private:
    QCoro::Task<> onLoad(bool quiet);

    std::shared_ptr<GetReviewerStudioUseCase> m_getStudio;
    LatestRequest m_loads;
};

} // namespace kiru
