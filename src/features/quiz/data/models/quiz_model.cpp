/*
 * Turns the JSON objects of the quiz endpoint into entities, one function per kind of object and
 * without shared state. Fields are read one by one through the tolerant community and JSON
 * helpers, so differing key names are settled here and not in the callers.
 */
#include "features/quiz/data/models/quiz_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

QString quizTextOf(const QJsonObject &object, const char *first, const char *second)
{
    return asText(communityValueOf(object, QLatin1String(first), QLatin1String(second)));
}

} // namespace

QuizRoundEntity parseQuizRound(const QJsonObject &object)
{
    QuizRoundEntity round;
    round.roundId = asIntOr(object.value(QLatin1String("round_id")));
    // The entity's own default title is passed in as the fallback text; the description below does
    // the same.
    round.title =
        communityTextOr(communityValueOf(object, QLatin1String("title"), QLatin1String("round_name")), round.title);
    round.description = communityTextOr(object.value(QLatin1String("description")), round.description);
    return round;
}

QuizQuestionEntity parseQuizQuestion(const QJsonObject &object)
{
    QuizQuestionEntity question;
    question.questionId = asIntOr(object.value(QLatin1String("question_id")));
    question.questionText = quizTextOf(object, "question_text", "question");
    question.optionA = quizTextOf(object, "option_a", "optionA");
    question.optionB = quizTextOf(object, "option_b", "optionB");
    question.optionC = quizTextOf(object, "option_c", "optionC");
    question.optionD = quizTextOf(object, "option_d", "optionD");
    return question;
}

QuizResultEntity parseQuizResult(const QJsonObject &reply)
{
    QuizResultEntity result;
    const QJsonValue score = reply.value(QLatin1String("score"));
    const QJsonValue correct = reply.value(QLatin1String("correct_count"));
    // A missing key yields an Undefined value, which is stored as JSON null, so users of the
    // result have one form of "no value" to test.
    result.score = score.isUndefined() ? QJsonValue() : score;
    result.correctCount = correct.isUndefined() ? QJsonValue() : correct;
    result.success = communityIsTruthy(reply.value(QLatin1String("success")));
    // Needs `success` to be set already. Either flag is enough: `passed` false with `success` true
    // still gives passed.
    result.passed = communityIsTruthy(reply.value(QLatin1String("passed"))) || result.success;
    result.message = asTextOrNull(reply.value(QLatin1String("message")));
    return result;
}

} // namespace kiru
