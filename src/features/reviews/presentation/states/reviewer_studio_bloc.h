#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/reviews/presentation/states/reviewer_studio_state.h"

namespace kiru {

class GetReviewerStudioUseCase;

// The reviewer studio. Every load but a quiet one (a retry, F5) passes
// through loading; loads settle as reloads of one studio, so a failed
// reload never hides the studio shown.
class ReviewerStudioBloc : public ListHolder<ReviewerStudioEvent, ReviewerStudioState> {
public:
    explicit ReviewerStudioBloc(std::shared_ptr<GetReviewerStudioUseCase> getStudio);

protected:
    void handle(ReviewerStudioEvent event) override;

    std::shared_ptr<GetReviewerStudioUseCase> m_getStudio;
};

} // namespace kiru
