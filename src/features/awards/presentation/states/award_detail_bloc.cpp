/*
 * Holds the state of one award page and runs its two actions, loading and voting. Each action
 * emits a state before its request and another after it, and an accepted vote starts a quiet
 * reload for the new counts. Both can overlap, so each reads the state afresh after waiting.
 */
#include "features/awards/presentation/states/award_detail_bloc.h"

#include "features/awards/domain/usecases/get_award_detail_use_case.h"
#include "features/awards/domain/usecases/vote_award_use_case.h"

namespace kiru {

AwardDetailBloc::AwardDetailBloc(std::shared_ptr<GetAwardDetailUseCase> getAward,
                                 std::shared_ptr<VoteAwardUseCase> vote)
    : m_getAward(std::move(getAward)), m_vote(std::move(vote))
{
}

// The handlers get ids and requests by value, because the event ends with this call while their
// coroutines may still be waiting.
void AwardDetailBloc::handle(AwardDetailEvent event)
{
    std::visit(Overloaded{
                   [this](AwardDetailLoadRequested &e) { onLoad(e.awardId); },
                   [this](AwardVoteRequested &e) { onVote(e); },
               },
               event);
}

QCoro::Task<> AwardDetailBloc::onLoad(int awardId, bool inPlace)
{
    auto self = keepAlive();
    // Only the newest load may write its result: if a second load starts while the first waits,
    // the counter goes from 1 to 2, and the first sees 1 != 2 and stops.
    const int generation = ++m_loadGeneration;
    // After a vote the nominees stay on show until the new counts come: a
    // loading view would take the card voted for away, with the focus.
    if (!(inPlace && state().status == AwardDetailStatus::success)) {
        AwardDetailState loading = state();
        loading.status = AwardDetailStatus::loading;
        loading.errorMessage.reset();
        loading.actionMessage.reset();
        emit(loading);
    }

    const Result<AwardDetailEntity> result = co_await m_getAward->call(awardId);
    if (generation != m_loadGeneration)
        co_return;
    AwardDetailState done = state();
    if (result.isLeft() && inPlace && done.status == AwardDetailStatus::success) {
        // The nominees stay; the page tells it in passing.
        done.actionMessage = result.left().message;
    } else if (result.isLeft()) {
        done.status = AwardDetailStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        // The action message is left alone, so the confirmation of the vote that led to this
        // reload stays in the state.
        done.status = AwardDetailStatus::success;
        done.errorMessage.reset();
        done.award = result.right();
    }
    emit(done);
}

QCoro::Task<> AwardDetailBloc::onVote(AwardVoteRequested request)
{
    auto self = keepAlive();
    AwardDetailState sending = state();
    sending.errorMessage.reset();
    sending.isActionLoading = true;
    sending.votingNomineeId = request.nomineeId;
    sending.actionMessage.reset();
    emit(sending);

    const VoteAwardParams params{request.awardId, request.categoryId, request.nomineeId};
    const Result<QString> result = co_await m_vote->call(params);
    // Read again rather than reusing `sending`, which would undo what a load has changed during
    // the wait.
    AwardDetailState done = state();
    done.errorMessage.reset();
    done.isActionLoading = false;
    done.votingNomineeId.reset();
    done.actionMessage = result.isLeft() ? result.left().message : result.right();
    emit(done);
    // Runs after the confirmation is emitted, so the vote is already shown as finished while the
    // counts load. A refused vote does not reload.
    if (result.isRight())
        onLoad(request.awardId, true);
}

} // namespace kiru
