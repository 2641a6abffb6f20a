#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/quiz/domain/repositories/quiz_repository.h"

namespace kiru {

// The next open quiz round, or none.
class GetNextQuizRoundUseCase : public UseCase<QuizRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<std::optional<QuizRoundEntity>>> call() { return m_repository->getNextQuizRound(); }
};

} // namespace kiru
