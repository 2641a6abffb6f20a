#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include "features/quiz/domain/entities/quiz_entity.h"

class QAbstractButton;
class QPushButton;

namespace kiru {

// One option of a question: a radio row that answers a tap anywhere on it.
// Its mark follows the state, not the group (it is not auto-exclusive), and
// screen readers meet it as the radio button it looks like (Qt's interface
// calls a radio button that is not auto-exclusive a check box).
class QuizOptionRow : public QRadioButton {
    Q_OBJECT
public:
    explicit QuizOptionRow(const QString &text, QWidget *parent = nullptr);

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// "Score: 80.5" from the result's score, else its correct count; empty when
// it has neither.
QString quizScoreText(const QuizResultEntity &result);

// The intro: the next round's title and description, and "Start round"
// ("Starting…" and disabled while the start is sent).
class QuizIntroView : public QWidget {
    Q_OBJECT
public:
    explicit QuizIntroView(const QuizRoundEntity &round, QWidget *parent = nullptr);

    const QuizRoundEntity &round() const { return m_round; }
    void setStarting(bool starting);
    QPushButton *startButton() const { return m_start; }

Q_SIGNALS:
    void startRequested(int roundId);

private:
    QuizRoundEntity m_round;
    QPushButton *m_start;
};

// The questions as cards, one radio row per offered option, and "Submit
// answers" ("Submitting…" and disabled while the picks are sent). The
// picks come from the state; a tap only asks for one.
class QuizQuestionsView : public QWidget {
    Q_OBJECT
public:
    explicit QuizQuestionsView(const QList<QuizQuestionEntity> &questions, QWidget *parent = nullptr);

    const QList<QuizQuestionEntity> &questions() const { return m_questions; }
    void setPicks(const QuizAnswers &answers, bool submitting);
    // The row of a question's option ("a" to "d"), if it is offered.
    QRadioButton *optionRow(int questionId, const QString &letter) const;
    QPushButton *submitButton() const { return m_submit; }

Q_SIGNALS:
    void answerPicked(int questionId, const QString &letter);
    void submitRequested();

private:
    QList<QuizQuestionEntity> m_questions;
    QHash<QString, QPointer<QRadioButton>> m_rows; // "<question id>:<letter>"
    QPushButton *m_submit = nullptr;
};

// The outcome: a trophy and "Round complete!" when won, else a replay arrow
// and "Keep practicing"; the score, the message and "Continue".
class QuizResultView : public QWidget {
    Q_OBJECT
public:
    explicit QuizResultView(const std::optional<QuizResultEntity> &result, QWidget *parent = nullptr);

    QPushButton *continueButton() const { return m_continue; }

Q_SIGNALS:
    void continueRequested();

private:
    QPushButton *m_continue;
};

} // namespace kiru
