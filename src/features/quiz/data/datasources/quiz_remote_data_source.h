#pragma once

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/quiz/domain/entities/quiz_entity.h"

namespace kiru {

class ApiClient;

// The quiz rounds of the web service. Every operation throws on failure:
// AppException with the reply text, RequestError from the client.
class QuizRemoteDataSource {
public:
    virtual ~QuizRemoteDataSource() = default;

    // No round when the web service has none open.
    virtual QCoro::Task<std::optional<QuizRoundEntity>> getNextQuizRound() = 0;
    virtual QCoro::Task<QuizAttemptEntity> startQuizRound(int roundId) = 0;
    virtual QCoro::Task<QuizResultEntity> submitQuiz(QuizAnswers answers, int attemptId) = 0;
};

class QuizRemoteDataSourceImpl : public QuizRemoteDataSource {
public:
    explicit QuizRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<std::optional<QuizRoundEntity>> getNextQuizRound() override;
    QCoro::Task<QuizAttemptEntity> startQuizRound(int roundId) override;
    QCoro::Task<QuizResultEntity> submitQuiz(QuizAnswers answers, int attemptId) override;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
