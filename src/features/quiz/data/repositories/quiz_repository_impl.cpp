/*
 * Forwards each quiz call to the remote data source and wraps its task with resultOf, so callers
 * receive a Result around the same value type.
 */
#include "features/quiz/data/repositories/quiz_repository_impl.h"

#include "core/network/result_of.h"
#include "features/quiz/data/datasources/quiz_remote_data_source.h"

namespace kiru {

QuizRepositoryImpl::QuizRepositoryImpl(std::shared_ptr<QuizRemoteDataSource> remote) : m_remote(std::move(remote)) {}

QCoro::Task<Result<std::optional<QuizRoundEntity>>> QuizRepositoryImpl::getNextQuizRound()
{
    return resultOf(m_remote->getNextQuizRound());
}

QCoro::Task<Result<QuizAttemptEntity>> QuizRepositoryImpl::startQuizRound(int roundId)
{
    return resultOf(m_remote->startQuizRound(roundId));
}

QCoro::Task<Result<QuizResultEntity>> QuizRepositoryImpl::submitQuiz(QuizAnswers answers, int attemptId)
{
    // `answers` was taken by value, so it can be moved on without copying the picks.
    return resultOf(m_remote->submitQuiz(std::move(answers), attemptId));
}

} // namespace kiru
