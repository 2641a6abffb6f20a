#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "features/quiz/domain/entities/quiz_entity.h"

namespace kiru {

// `status` tells only the reading of the next round; starting and
// submitting use `isActionLoading` and `actionMessage`.
enum class QuizStatus { initial, loading, success, failure };
enum class QuizPhase { intro, questions, result };

struct QuizState {
    QuizStatus status = QuizStatus::initial;
    QuizPhase phase = QuizPhase::intro;
    std::optional<QuizRoundEntity> nextRound;
    std::optional<int> attemptId;
    QList<QuizQuestionEntity> questions;
    QuizAnswers answers;
    std::optional<QuizResultEntity> result;
    std::optional<QString> errorMessage;
    std::optional<QString> actionMessage;
    bool isActionLoading = false;

    // The letter picked for a question, empty when none is.
    QString answerFor(int questionId) const
    {
        for (const auto &[id, letter] : answers) {
            if (id == questionId)
                return letter;
        }
        return {};
    }

    bool operator==(const QuizState &) const = default;
};

struct QuizLoadNextRoundRequested {
    bool operator==(const QuizLoadNextRoundRequested &) const = default;
};

struct QuizStartRequested {
    int roundId = 0;
    bool operator==(const QuizStartRequested &) const = default;
};

struct QuizAnswerSelected {
    int questionId = 0;
    QString answer;
    bool operator==(const QuizAnswerSelected &) const = default;
};

struct QuizSubmitRequested {
    bool operator==(const QuizSubmitRequested &) const = default;
};

using QuizEvent = std::variant<QuizLoadNextRoundRequested, QuizStartRequested, QuizAnswerSelected, QuizSubmitRequested>;

} // namespace kiru
