#pragma once

#include <QJsonObject>

#include "features/quiz/domain/entities/quiz_entity.h"

namespace kiru {

// The objects of the quiz endpoint; where two keys name a field, the second
// is read only when the first is absent or null.
QuizRoundEntity parseQuizRound(const QJsonObject &object);
QuizQuestionEntity parseQuizQuestion(const QJsonObject &object);
// A submission's reply: `passed` falls back to the envelope's `success`.
QuizResultEntity parseQuizResult(const QJsonObject &reply);

} // namespace kiru
