#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/awards/presentation/states/awards_state.h"

namespace kiru {

class GetAwardDetailUseCase;
class VoteAwardUseCase;

// One award and the user's votes. A vote that the web service accepts
// reports its confirmation and reads the award again (through loading); a
// refused one reports its message and changes nothing. The newest load wins.
class AwardDetailBloc : public Bloc<AwardDetailEvent, AwardDetailState> {
public:
    AwardDetailBloc(std::shared_ptr<GetAwardDetailUseCase> getAward, std::shared_ptr<VoteAwardUseCase> vote);

protected:
    void handle(AwardDetailEvent event) override;

private:
    // `inPlace`: read again after a vote, the award kept on show.
    QCoro::Task<> onLoad(int awardId, bool inPlace = false);
    QCoro::Task<> onVote(AwardVoteRequested request);

    std::shared_ptr<GetAwardDetailUseCase> m_getAward;
    std::shared_ptr<VoteAwardUseCase> m_vote;
    int m_loadGeneration = 0;
};

} // namespace kiru
