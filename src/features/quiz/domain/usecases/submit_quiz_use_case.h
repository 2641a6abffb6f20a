#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/quiz/domain/repositories/quiz_repository.h"

namespace kiru {

// Hands in an attempt's picks: the outcome.
class SubmitQuizUseCase : public UseCase<QuizRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QuizResultEntity>> call(QuizAnswers answers, int attemptId)
    {
        return m_repository->submitQuiz(std::move(answers), attemptId);
    }
};

} // namespace kiru
