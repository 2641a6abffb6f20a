/*
 * Plays the quiz through its real page inside a ProgrammesApp, with mouse and keyboard, against a
 * scripted service. Each test installs its handler before starting the app and opening /quiz, then
 * moves from the intro view to the questions and, in most tests, on to the result. The handlers
 * tell a GET for the next round from the posts that start or submit, and some keep a flag or
 * counter so that later replies depend on what was already sent. Views appear after a reply has
 * arrived, so the tests poll for them before touching their buttons.
 */
#include <QAccessible>
#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/snack_bar.h"
#include "features/community/programme_pages.h"
#include "features/quiz/presentation/pages/quiz_page.h"
#include "features/quiz/presentation/widgets/quiz_views.h"
#include "support/manual_view_clock.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kQuiz = QStringLiteral("/api/quiz.php");

} // namespace

class TestQuizPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function, and around each row of one with
    // data, so a clock never carries over from one run to the next.
    void init() { m_clock = std::make_unique<ManualClockScope>(); }
    void cleanup() { m_clock.reset(); }

    void aRoundRunsToItsOutcome_data()
    {
        QTest::addColumn<QJsonObject>("outcome");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("score");
        // The success flag decides the title: passed is false here and the round still counts as
        // won.
        QTest::newRow("won") << QJsonObject{{"success", true}, {"score", 80.5}, {"passed", false}} << "Round complete!"
                             << "Score: 80.5";
        // With a null score the page falls back to correct_count, so "Score: 1" is expected.
        QTest::newRow("lost") << QJsonObject{{"success", false},
                                             {"correct_count", 1},
                                             {"score", QJsonValue()},
                                             {"message", "1 of 3"}}
                              << "Keep practicing"
                              << "Score: 1";
    }
    void aRoundRunsToItsOutcome()
    {
        QFETCH(QJsonObject, outcome);
        QFETCH(QString, title);
        QFETCH(QString, score);
        ProgrammesApp f(true);
        bool finished = false;
        // The flag is captured by reference and set by the submission. The first GET therefore
        // offers round 4, and the one sent by "Continue" finds no round left.
        f.service.on(kQuiz, [&finished, outcome](const HttpRequest &request) {
            if (request.method == "GET")
                return HttpReply::json(
                    {{"success", true},
                     {"next_round",
                      finished ? QJsonValue() : QJsonValue(QJsonObject{{"round_id", 4}, {"title", "Classics"}})}});
            if (request.json().value("action") == QLatin1String("start"))
                return HttpReply::json({{"success", true},
                                        {"attempt_id", 17},
                                        {"questions", QJsonArray{QJsonObject{{"question_id", 5},
                                                                             {"question_text", "Who wrote Oromay?"},
                                                                             {"option_a", "Bealu Girma"},
                                                                             {"option_b", "Haddis Alemayehu"},
                                                                             {"option_c", ""}}}}});
            finished = true;
            return HttpReply::json(outcome);
        });
        f.start(true);
        auto *page = f.open<QuizPage>(QStringLiteral("/quiz"));
        QTRY_VERIFY(page->introView());
        saveSnapshot(f.app.get(), "quiz_intro");
        QTest::mouseClick(page->introView()->startButton(), Qt::LeftButton);
        // The view pointer can be null until the questions have been built, so it is tested before
        // isVisible() is called on it.
        QTRY_VERIFY(page->questionsView() && page->questionsView()->isVisible());
        // The empty option_c and the absent option_d get no row, which leaves a and b.
        QCOMPARE(page->questionsView()->findChildren<QRadioButton *>().size(), 2);
        QTest::mouseClick(page->questionsView()->optionRow(5, "b"), Qt::LeftButton);
        QTRY_VERIFY(page->questionsView()->optionRow(5, "b")->isChecked());
        // Screen readers meet the options as the radio buttons they look
        // like, the one picked checked.
        for (const char *letter : {"a", "b"}) {
            QAccessibleInterface *option =
                QAccessible::queryAccessibleInterface(page->questionsView()->optionRow(5, letter));
            QCOMPARE(option->role(), QAccessible::RadioButton);
            QCOMPARE(option->text(QAccessible::Name), page->questionsView()->optionRow(5, letter)->text());
            QVERIFY(option->state().checkable);
            // The accessibility state is made of bit-fields; the cast gives QCOMPARE two plain
            // bools to compare. The expected value is true for b, the option clicked above, and
            // false for a.
            QCOMPARE(bool(option->state().checked), QLatin1String(letter) == QLatin1String("b"));
        }
        saveSnapshot(f.app.get(), "quiz_questions");
        QTest::mouseClick(page->questionsView()->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(page->resultView());
        // The page sends the letter of the option, not its text "Haddis Alemayehu", under the
        // question id written as text.
        QCOMPARE(f.service.last(kQuiz).json().value("answers"), QJsonValue(QJsonObject{{"5", "b"}}));
        QCOMPARE(texts(page->resultView(), "quizResultTitle"), QStringList{title});
        QCOMPARE(texts(page->resultView(), "quizScore"), QStringList{score});
        QTest::mouseClick(page->resultView()->continueButton(), Qt::LeftButton);
        // This needs the second GET: its null next_round is what turns the page to the empty view.
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::empty);
        QCOMPARE(qobject_cast<EmptyView *>(page->statusBody()->view())->message(),
                 QStringLiteral("You have completed all available rounds"));
    }

    // The service may score an attempt whose reply never reached the app;
    // every later submission of it is refused. The refusal is the outcome,
    // and "Continue" leads on to the next round.
    void aSubmissionTheServiceAlreadyScoredLeadsOn()
    {
        ProgrammesApp f(true);
        // Counts the submissions and steers both kinds of reply: a GET offers round 4 while the
        // count is 0 and round 5 afterwards, and a submission gets 503 the first time and 404 from
        // then on.
        int submissions = 0;
        f.service.on(kQuiz, [&submissions](const HttpRequest &request) {
            if (request.method == "GET")
                return HttpReply::json({{"success", true},
                                        {"next_round", QJsonObject{{"round_id", submissions ? 5 : 4},
                                                                   {"title", submissions ? "Round 5" : "Round 4"}}}});
            if (request.json().value("action") == QLatin1String("start"))
                return HttpReply::json(
                    {{"attempt_id", "17"},
                     {"questions", QJsonArray{QJsonObject{{"question_id", 5}, {"option_a", "A"}, {"option_b", "B"}}}}});
            // The first try gets no answer from the quiz (a dropped
            // connection would be sent again by Qt itself).
            if (++submissions == 1)
                return HttpReply::json({{"message", "Service busy"}}, 503);
            // Unlike the 503 before it, the 404 is a definite answer about the attempt, so the
            // page shows it as a result with the service's message.
            return HttpReply::json({{"success", false}, {"message", "Attempt not found"}}, 404);
        });
        f.start(true);
        auto *page = f.open<QuizPage>(QStringLiteral("/quiz"));
        QTRY_VERIFY(page->introView());
        QTest::mouseClick(page->introView()->startButton(), Qt::LeftButton);
        QTRY_VERIFY(page->questionsView() && page->questionsView()->isVisible());
        // Kept so that the check after the failed try can tell the same view from a rebuilt one,
        // which would have lost its checked option.
        QuizQuestionsView *questions = page->questionsView();
        QTest::mouseClick(questions->optionRow(5, "a"), Qt::LeftButton);
        QTRY_VERIFY(questions->optionRow(5, "a")->isChecked());

        // No answer at all: the picks stay for another try.
        QTest::mouseClick(questions->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(questions->submitButton()->isEnabled());
        // The failure is reported in a snack bar; its wording is left open here.
        QVERIFY(!currentSnackBarText(f.app.get()).isEmpty());
        QCOMPARE(page->questionsView(), questions);
        QVERIFY(questions->optionRow(5, "a")->isChecked());

        QTest::mouseClick(questions->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(page->resultView() && page->resultView()->isVisible());
        QCOMPARE(texts(page->resultView(), "quizResultTitle"), QStringList{"Keep practicing"});
        QVERIFY(texts(page->resultView(), "quizResultMessage").contains("Attempt not found"));
        QTest::mouseClick(page->resultView()->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(page->introView() && page->introView()->isVisible());
        // Round 4 was read when the page opened, so a 5 shows that "Continue" asked the service
        // again and did not reuse the old round.
        QCOMPARE(page->introView()->round().roundId, 5);
    }

    // F5 on the questions reads the next round again; with picks it asks
    // first, as leaving the page does.
    void reloadingTheQuestionsAsksWhenPicksWouldBeLost()
    {
        ProgrammesApp f(true);
        f.service.on(kQuiz, [](const HttpRequest &request) {
            if (request.method == "GET")
                return HttpReply::json({{"success", true}, {"next_round", QJsonObject{{"round_id", 4}}}});
            // This test never submits, so any request that is not a GET can be answered as a
            // start.
            return HttpReply::json(
                {{"attempt_id", 17},
                 {"questions", QJsonArray{QJsonObject{{"question_id", 5}, {"option_a", "A"}, {"option_b", "B"}}}}});
        });
        f.start(true);
        auto *page = f.open<QuizPage>(QStringLiteral("/quiz"));
        // Counts the reads of the round from the service's request log; starting a round is a post
        // and does not add to it. The count is 1 once the page has opened, 2 after the F5 without
        // picks, still 2 after "stay" and 3 after the confirmed reload.
        const auto roundReads = [&f] {
            int gets = 0;
            for (const HttpRequest &request : f.service.requestsTo(kQuiz))
                gets += request.method == "GET";
            return gets;
        };
        // Used again after the first reload, which brings back the intro view. It waits for the
        // view to be visible, since the click needs a start button that is on screen.
        const auto startRound = [page] {
            QTRY_VERIFY(page->introView() && page->introView()->isVisible());
            QTest::mouseClick(page->introView()->startButton(), Qt::LeftButton);
            QTRY_VERIFY(page->questionsView() && page->questionsView()->isVisible());
        };

        // Without picks nothing is lost: F5 reads the round at once.
        startRound();
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_COMPARE(roundReads(), 2);
        startRound();

        QTest::mouseClick(page->questionsView()->optionRow(5, "b"), Qt::LeftButton);
        QTRY_VERIFY(page->questionsView()->optionRow(5, "b")->isChecked());
        // The answer is arranged before the key press that opens the dialog.
        answerDialog("leavePageDialog", "stayButton");
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_VERIFY(!shownDialog("leavePageDialog"));
        QVERIFY(page->questionsView()->optionRow(5, "b")->isChecked());
        // Staying must not read the round: the count is where the first F5 left it.
        QCOMPARE(roundReads(), 2);

        // The window is active again once the dialog is gone (the test
        // platform leaves that to the window manager), and the answer has
        // been taken: a question still open refuses another.
        QTRY_VERIFY(!ConfirmPopScope::of(page)->isAsking());
        page->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
        QTest::keyClick(page, Qt::Key_F5);
        QWidget *dialog = nullptr;
        // QTRY_VERIFY evaluates its expression anew on each poll, so the pointer ends up holding
        // the dialog that was found. The inner parentheses make the assignment a value that can be
        // compared.
        QTRY_VERIFY((dialog = shownDialog("leavePageDialog")) != nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton *>("confirmButton"), Qt::LeftButton);
        // Confirming drops the pick and reads the round a third time, after which the page is back
        // on the intro view.
        QTRY_COMPARE(roundReads(), 3);
        QTRY_VERIFY(page->introView() && page->introView()->isVisible());
    }

    // "Start round" and "Submit answers" are disabled while their request
    // runs; Qt then hands the focus on, which wrapped round to the page bar,
    // where the next Space left the round just started. Played with the
    // keyboard, the focus stays in the quiz and Space never leaves it.
    void playingByKeyboardKeepsTheFocusInTheQuiz()
    {
        ProgrammesApp f(true);
        f.service.on(kQuiz, [](const HttpRequest &request) {
            // Prepared as the answer to a GET and replaced for the posts, where "start" gets the
            // questions and anything else the winning result.
            HttpReply reply = HttpReply::json({{"success", true}, {"next_round", QJsonObject{{"round_id", 4}}}});
            if (request.method != "GET")
                reply = HttpReply::json(
                    request.json().value("action") == QLatin1String("start")
                        ? QJsonObject{{"attempt_id", 17},
                                      {"questions", QJsonArray{QJsonObject{
                                                        {"question_id", 5}, {"option_a", "A"}, {"option_b", "B"}}}}}
                        : QJsonObject{{"success", true}, {"score", 1}, {"total", 1}, {"passed", true}});
            // The delay holds back the replies to start and submit, so the disabled buttons can be
            // observed and a second Space pressed while the request is still running. A GET is
            // answered without delay.
            reply.delayMs = request.method == "GET" ? 0 : 300;
            return reply;
        });
        f.start(true);
        auto *page = f.open<QuizPage>(QStringLiteral("/quiz"));
        // Without an active window QApplication::focusWidget() returns null, and the focus checks
        // below would have nothing to look at.
        page->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
        // isAncestorOf() is false for a null widget and for the page itself, so the focus has to
        // sit on a widget inside the page.
        const auto focusInQuiz = [page] { return page->isAncestorOf(QApplication::focusWidget()); };
        // Sends the key to wherever the focus really is. Had it moved to the page bar, Space would
        // press a button there and the route would change, which the location checks would catch.
        const auto pressSpace = [&f] {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : f.app.get(), Qt::Key_Space);
        };

        QTRY_VERIFY(page->introView() && page->introView()->isVisible());
        page->introView()->startButton()->setFocus(Qt::TabFocusReason);
        pressSpace();
        // The disabled button shows that the request is running, which is the moment when Qt hands
        // the focus on.
        QTRY_VERIFY(!page->introView()->startButton()->isEnabled());
        QVERIFY(focusInQuiz());
        // Pressed while the start is still pending: it must neither leave the page nor keep the
        // questions from appearing.
        pressSpace();
        QTRY_VERIFY(page->questionsView() && page->questionsView()->isVisible());
        QVERIFY(focusInQuiz());
        QCOMPARE(f.router().location(), QStringLiteral("/quiz"));

        QuizQuestionsView *questions = page->questionsView();
        QTest::mouseClick(questions->optionRow(5, "a"), Qt::LeftButton);
        QTRY_VERIFY(questions->optionRow(5, "a")->isChecked());
        // The option was picked with the mouse, so the focus is put on the button explicitly
        // before Space submits.
        questions->submitButton()->setFocus(Qt::TabFocusReason);
        pressSpace();
        QTRY_VERIFY(!questions->submitButton()->isEnabled());
        QVERIFY(focusInQuiz());
        // The same second press during the submission; the result must still appear with the route
        // unchanged.
        pressSpace();
        QTRY_VERIFY(page->resultView() && page->resultView()->isVisible());
        QVERIFY(focusInQuiz());
        QCOMPARE(f.router().location(), QStringLiteral("/quiz"));
    }

private:
    // Held by pointer because one test object serves all the tests, while the clock has to be made
    // and dropped around each of them.
    std::unique_ptr<ManualClockScope> m_clock;
};

KIRU_TEST_MAIN(TestQuizPages)
#include "tst_quiz_pages.moc"
