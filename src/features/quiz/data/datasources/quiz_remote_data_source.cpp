#include "features/quiz/data/datasources/quiz_remote_data_source.h"

#include <QJsonObject>

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"
#include "features/quiz/data/models/quiz_model.h"

namespace kiru {

namespace {

const QString kQuizPath = QStringLiteral("/api/quiz.php");

} // namespace

QuizRemoteDataSourceImpl::QuizRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<std::optional<QuizRoundEntity>> QuizRemoteDataSourceImpl::getNextQuizRound()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("next_round")}};
    const ApiResponse response = co_await m_client->get(kQuizPath, query);
    const QJsonObject map = communityReply(response, requestFailedText());
    const std::optional<QJsonObject> round = communityObject(map.value(QLatin1String("next_round")));
    if (!round)
        co_return std::nullopt;
    co_return parseQuizRound(*round);
}

QCoro::Task<QuizAttemptEntity> QuizRemoteDataSourceImpl::startQuizRound(int roundId)
{
    const JsonBody body(
        KeyValues{{QStringLiteral("action"), QStringLiteral("start")}, {QStringLiteral("round_id"), roundId}});
    const ApiResponse response = co_await m_client->post(kQuizPath, body);
    const QJsonObject map = ApiClient::asMap(response);
    // Only the JSON false refuses a start; a reply without `success` goes on.
    const QJsonValue success = map.value(QLatin1String("success"));
    if (success.isBool() && !success.toBool())
        throw AppException(communityReplyText(map, requestFailedText()), response.statusCode);
    const std::optional<int> attemptId = asInt(map.value(QLatin1String("attempt_id")));
    if (!attemptId)
        throw AppException(QStringLiteral("Could not start quiz"), response.statusCode);
    QuizAttemptEntity attempt;
    attempt.attemptId = *attemptId;
    for (const QJsonObject &question : communityItemList(map.value(QLatin1String("questions"))))
        attempt.questions.append(parseQuizQuestion(question));
    co_return attempt;
}

QCoro::Task<QuizResultEntity> QuizRemoteDataSourceImpl::submitQuiz(QuizAnswers answers, int attemptId)
{
    QJsonObject picks;
    for (const auto &[questionId, letter] : answers)
        picks.insert(QString::number(questionId), letter);
    const JsonBody body(KeyValues{{QStringLiteral("action"), QStringLiteral("submit")},
                                  {QStringLiteral("attempt_id"), attemptId},
                                  {QStringLiteral("answers"), picks}});
    const ApiResponse response = co_await m_client->post(kQuizPath, body);
    const QJsonObject map = ApiClient::asMap(response);
    // Whatever the service answers is the attempt's outcome, a refusal (an
    // expired or already scored attempt) included: the service has closed the
    // attempt either way, and only "Continue" leads on from it. Just a lost
    // request or an unreadable reply keeps the picks for another try.
    co_return parseQuizResult(map);
}

} // namespace kiru
