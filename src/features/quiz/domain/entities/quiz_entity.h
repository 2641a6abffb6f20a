#pragma once

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace kiru {

// The next open round of the quiz.
struct QuizRoundEntity {
    int roundId = 0;
    QString title = QStringLiteral("Next round");
    QString description = QStringLiteral("Answer questions to earn rewards.");

    bool operator==(const QuizRoundEntity &) const = default;
};

// One multiple-choice question; an option with an empty text is not offered.
struct QuizQuestionEntity {
    int questionId = 0;
    QString questionText;
    QString optionA;
    QString optionB;
    QString optionC;
    QString optionD;

    // The options offered, as (letter, text), in the order a, b, c, d.
    QList<QPair<QString, QString>> offeredOptions() const
    {
        QList<QPair<QString, QString>> offered;
        const QPair<QString, QString> all[] = {{QStringLiteral("a"), optionA},
                                               {QStringLiteral("b"), optionB},
                                               {QStringLiteral("c"), optionC},
                                               {QStringLiteral("d"), optionD}};
        for (const auto &option : all) {
            if (!option.second.isEmpty())
                offered.append(option);
        }
        return offered;
    }

    bool operator==(const QuizQuestionEntity &) const = default;
};

struct QuizAttemptEntity {
    int attemptId = 0;
    QList<QuizQuestionEntity> questions;

    bool operator==(const QuizAttemptEntity &) const = default;
};

// The picks of an attempt: (question id, answer letter) in the order first
// picked; a later pick for a question replaces its letter in place.
using QuizAnswers = QList<QPair<int, QString>>;

// What the web service made of a submitted attempt.
struct QuizResultEntity {
    QJsonValue score;        // as sent; null when absent
    QJsonValue correctCount; // as sent; null when absent
    bool passed = false;
    std::optional<QString> message;
    bool success = false;

    bool isWon() const { return passed || success; }

    bool operator==(const QuizResultEntity &) const = default;
};

} // namespace kiru
