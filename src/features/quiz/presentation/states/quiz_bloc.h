#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/quiz/presentation/states/quiz_state.h"

namespace kiru {

class GetNextQuizRoundUseCase;
class StartQuizRoundUseCase;
class SubmitQuizUseCase;

// The quiz in three phases: the intro with the next open round, its
// questions with the user's picks, the outcome. Loading the next round
// always returns to the intro and forgets the attempt; a failed start or
// submission keeps the phase (and the picks) and reports in `actionMessage`.
class QuizBloc : public Bloc<QuizEvent, QuizState> {
public:
    QuizBloc(std::shared_ptr<GetNextQuizRoundUseCase> nextRound, std::shared_ptr<StartQuizRoundUseCase> start,
             std::shared_ptr<SubmitQuizUseCase> submit);

protected:
    void handle(QuizEvent event) override;

private:
    QCoro::Task<> onLoadNext();
    QCoro::Task<> onStart(int roundId);
    void onAnswer(int questionId, const QString &answer);
    QCoro::Task<> onSubmit();

    std::shared_ptr<GetNextQuizRoundUseCase> m_nextRound;
    std::shared_ptr<StartQuizRoundUseCase> m_start;
    std::shared_ptr<SubmitQuizUseCase> m_submit;
    int m_loadGeneration = 0;
};

} // namespace kiru
