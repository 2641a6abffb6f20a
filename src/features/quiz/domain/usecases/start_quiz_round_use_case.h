#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/quiz/domain/repositories/quiz_repository.h"

namespace kiru {

// Starts an attempt at a round: its questions.
class StartQuizRoundUseCase : public UseCase<QuizRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QuizAttemptEntity>> call(int roundId) { return m_repository->startQuizRound(roundId); }
};

} // namespace kiru
