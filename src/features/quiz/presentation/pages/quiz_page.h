#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/quiz/presentation/states/quiz_state.h"
#include "features/quiz/presentation/widgets/quiz_views.h"

class QShowEvent;

namespace kiru {

class ConfirmPopScope;
class KiruAppBar;
class QuizBloc;
class StatusBody;

// "Kiru Quiz" (signed-in only): the next round's intro, its questions, the
// outcome, and "You have completed all available rounds" when none is
// left. A failed start, or a submission that got no answer, shows in a
// snack bar and keeps the page (and the picks) as they were; any answer to
// a submission is its outcome. F5 reads the next round again, after asking
// when picks would be lost (as leaving the page does).
class QuizPage : public QWidget {
    Q_OBJECT
public:
    explicit QuizPage(QWidget *parent = nullptr);
    ~QuizPage() override;

    QuizBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    QuizIntroView *introView() const { return m_intro; }
    QuizQuestionsView *questionsView() const { return m_questions; }
    QuizResultView *resultView() const { return m_result; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void showIntro(const QuizState &state);
    void showQuestions(const QuizState &state);
    void showResult(const QuizState &state);
    void loadNextRound();
    QCoro::Task<> reloadAfterAsking();

    std::shared_ptr<QuizBloc> m_bloc;
    StatusBody *m_status;
    ConfirmPopScope *m_guard;
    KiruAppBar *m_appBar = nullptr;
    QPointer<QuizIntroView> m_intro;
    QPointer<QuizQuestionsView> m_questions;
    QPointer<QuizResultView> m_result;
    std::optional<QString> m_shownActionMessage;
};

} // namespace kiru
