#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/community/presentation/states/reviewer_studio_state.h"

namespace kiru {

class GetReviewerStudioUseCase;

// The reviewer studio. Every load (a retry, F5) passes through loading; the
// newest load wins, so an older answer arriving last is dropped.
class ReviewerStudioBloc : public Bloc<ReviewerStudioEvent, ReviewerStudioState> {
public:
    explicit ReviewerStudioBloc(std::shared_ptr<GetReviewerStudioUseCase> getStudio);

protected:
    void handle(ReviewerStudioEvent event) override;

private:
    QCoro::Task<> onLoad();

    std::shared_ptr<GetReviewerStudioUseCase> m_getStudio;
    int m_loadGeneration = 0;
};

} // namespace kiru
