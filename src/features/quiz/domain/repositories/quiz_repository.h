#pragma once

#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/quiz/domain/entities/quiz_entity.h"

namespace kiru {

// The quiz as its state holder sees it: every operation gives a Failure or
// its value, and never throws.
class QuizRepository {
public:
    virtual ~QuizRepository() = default;

    virtual QCoro::Task<Result<std::optional<QuizRoundEntity>>> getNextQuizRound() = 0;
    virtual QCoro::Task<Result<QuizAttemptEntity>> startQuizRound(int roundId) = 0;
    virtual QCoro::Task<Result<QuizResultEntity>> submitQuiz(QuizAnswers answers, int attemptId) = 0;
};

} // namespace kiru
