#pragma once

#include <memory>

#include "features/quiz/domain/repositories/quiz_repository.h"

namespace kiru {

class QuizRemoteDataSource;

class QuizRepositoryImpl : public QuizRepository {
public:
    explicit QuizRepositoryImpl(std::shared_ptr<QuizRemoteDataSource> remote);

    QCoro::Task<Result<std::optional<QuizRoundEntity>>> getNextQuizRound() override;
    QCoro::Task<Result<QuizAttemptEntity>> startQuizRound(int roundId) override;
    QCoro::Task<Result<QuizResultEntity>> submitQuiz(QuizAnswers answers, int attemptId) override;

private:
    std::shared_ptr<QuizRemoteDataSource> m_remote;
};

} // namespace kiru
