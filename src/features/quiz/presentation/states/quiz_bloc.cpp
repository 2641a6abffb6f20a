#include "features/quiz/presentation/states/quiz_bloc.h"

#include <algorithm>

#include "features/quiz/domain/usecases/get_next_quiz_round_use_case.h"
#include "features/quiz/domain/usecases/start_quiz_round_use_case.h"
#include "features/quiz/domain/usecases/submit_quiz_use_case.h"

namespace kiru {

QuizBloc::QuizBloc(std::shared_ptr<GetNextQuizRoundUseCase> nextRound, std::shared_ptr<StartQuizRoundUseCase> start,
                   std::shared_ptr<SubmitQuizUseCase> submit)
    : m_nextRound(std::move(nextRound)), m_start(std::move(start)), m_submit(std::move(submit))
{
}

void QuizBloc::handle(QuizEvent event)
{
    std::visit(Overloaded{
                   [this](QuizLoadNextRoundRequested &) { onLoadNext(); },
                   [this](QuizStartRequested &e) { onStart(e.roundId); },
                   [this](QuizAnswerSelected &e) { onAnswer(e.questionId, e.answer); },
                   [this](QuizSubmitRequested &) { onSubmit(); },
               },
               event);
}

QCoro::Task<> QuizBloc::onLoadNext()
{
    auto self = keepAlive();
    const int generation = ++m_loadGeneration;
    QuizState loading = state();
    loading.status = QuizStatus::loading;
    loading.phase = QuizPhase::intro;
    loading.attemptId.reset();
    loading.result.reset();
    loading.answers.clear();
    loading.questions.clear();
    loading.errorMessage.reset();
    loading.actionMessage.reset();
    emit(loading);

    const Result<std::optional<QuizRoundEntity>> result = co_await m_nextRound->call();
    if (generation != m_loadGeneration)
        co_return;
    QuizState done = state();
    if (result.isLeft()) {
        done.status = QuizStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = QuizStatus::success;
        done.phase = QuizPhase::intro;
        done.errorMessage.reset();
        // Exactly what came back: a round shown before must not stay.
        done.nextRound = result.right();
    }
    emit(done);
}

QCoro::Task<> QuizBloc::onStart(int roundId)
{
    auto self = keepAlive();
    QuizState starting = state();
    starting.errorMessage.reset();
    starting.isActionLoading = true;
    starting.actionMessage.reset();
    emit(starting);

    const Result<QuizAttemptEntity> result = co_await m_start->call(roundId);
    QuizState done = state();
    done.errorMessage.reset();
    done.isActionLoading = false;
    if (result.isLeft()) {
        done.actionMessage = result.left().message;
    } else {
        done.phase = QuizPhase::questions;
        done.attemptId = result.right().attemptId;
        done.questions = result.right().questions;
        done.answers.clear();
    }
    emit(done);
}

void QuizBloc::onAnswer(int questionId, const QString &answer)
{
    QuizState picked = state();
    picked.errorMessage.reset();
    auto it = std::find_if(picked.answers.begin(), picked.answers.end(),
                           [questionId](const auto &entry) { return entry.first == questionId; });
    if (it != picked.answers.end())
        it->second = answer;
    else
        picked.answers.append({questionId, answer});
    emit(picked);
}

QCoro::Task<> QuizBloc::onSubmit()
{
    if (!state().attemptId)
        co_return;
    auto self = keepAlive();
    const int attemptId = *state().attemptId;
    const QuizAnswers answers = state().answers;
    QuizState sending = state();
    sending.errorMessage.reset();
    sending.isActionLoading = true;
    sending.actionMessage.reset();
    emit(sending);

    const int generation = m_loadGeneration;
    const Result<QuizResultEntity> result = co_await m_submit->call(answers, attemptId);
    QuizState done = state();
    done.errorMessage.reset();
    done.isActionLoading = false;
    if (generation != m_loadGeneration) {
        // The user left the attempt for the next round while it was sent.
    } else if (result.isLeft()) {
        done.actionMessage = result.left().message;
    } else {
        done.phase = QuizPhase::result;
        done.result = result.right();
    }
    emit(done);
}

} // namespace kiru
