/*
 * Feeds scripted HTTP replies to the quiz repository and to QuizBloc, and checks the entities,
 * failures and states that come out as well as the requests that went in. The reading tests call
 * the repository directly through runTask. The others start from QuizOnQuestions, which has
 * already loaded round 3 and started attempt 17, and vary how the service answers the submission.
 * Loading, starting and submitting finish asynchronously, so a test first polls for the state that
 * marks the end of the request and then makes its plain comparisons.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/community/programme_backend.h"
#include "features/quiz/data/datasources/quiz_remote_data_source.h"
#include "features/quiz/data/repositories/quiz_repository_impl.h"
#include "features/quiz/domain/usecases/get_next_quiz_round_use_case.h"
#include "features/quiz/domain/usecases/start_quiz_round_use_case.h"
#include "features/quiz/domain/usecases/submit_quiz_use_case.h"
#include "features/quiz/presentation/states/quiz_bloc.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kQuizApi = QStringLiteral("/api/quiz.php");

// The three use cases share one repository, so whatever the bloc asks for reaches the service that
// a test has scripted and can read back.
struct QuizBackend : ProgrammeBackend<QuizRemoteDataSourceImpl, QuizRepositoryImpl> {
    std::shared_ptr<QuizBloc> quizBloc() const
    {
        return std::make_shared<QuizBloc>(std::make_shared<GetNextQuizRoundUseCase>(repository),
                                          std::make_shared<StartQuizRoundUseCase>(repository),
                                          std::make_shared<SubmitQuizUseCase>(repository));
    }
};

// A quiz bloc on the questions of attempt 17 (question 5 with the options a
// and b, question 6 with all four).
struct QuizOnQuestions {
    // Lets a test give just the JSON body, and a status where that matters, such as 404 for a
    // refused attempt.
    explicit QuizOnQuestions(const QJsonObject &submitReply, int submitStatus = 200)
        : QuizOnQuestions(HttpReply::json(submitReply, submitStatus))
    {
    }
    // Leaves the bloc in the questions phase. The service is scripted before the first event is
    // added, because loading and starting both depend on its replies.
    explicit QuizOnQuestions(HttpReply submitReply)
    {
        // Tells the calls apart by method and action: a GET asks for the round, "start" gets the
        // questions, and anything else is taken as the submission. The reply is captured by value
        // because the handler still runs after the constructor's parameter is gone.
        backend.service.on(kQuizApi, [submitReply](const HttpRequest &request) {
            if (request.method == "GET")
                return HttpReply::json(communityJson("{'success':true,'next_round':{'round_id':3}}"));
            // The two questions spell their fields differently (question and question_text,
            // optionA and option_a), and the attempt id is text. Question 5 has an empty c and a
            // null d; neither is offered, which leaves 2 options against the 4 of question 6.
            if (request.json().value("action") == QLatin1String("start"))
                return HttpReply::json(communityJson(
                    "{'attempt_id':'17','questions':[{'question_id':5,'question':'Q5','optionA':'Yes','option_b':'No',"
                    "'option_c':'','option_d':null},{'question_id':6,'question_text':'Q6','option_a':'1','option_b':'2'"
                    ","
                    "'option_c':'3','option_d':'4'}]}"));
            return submitReply;
        });
        bloc = backend.quizBloc();
        bloc->add(QuizLoadNextRoundRequested{});
        // A QTRY macro that times out records the failure and returns from the function around it.
        // Here that is the lambda, so the constructor still runs to its end.
        [&] { QTRY_COMPARE(bloc->state().status, QuizStatus::success); }();
        bloc->add(QuizStartRequested{3});
        [&] { QTRY_COMPARE(bloc->state().phase, QuizPhase::questions); }();
    }

    // Declared before the bloc and so destroyed after it: the bloc's reference is released while
    // the backend still exists.
    QuizBackend backend;
    std::shared_ptr<QuizBloc> bloc;
};

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data.
class TestQuizData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nextRoundReading_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("hasRound");
        QTest::addColumn<QString>("title");
        // A null, absent or wrongly typed next_round is a successful read without a round, not a
        // failure.
        QTest::newRow("null") << "{'success':true,'next_round':null}" << false << "";
        QTest::newRow("absent") << "{'success':true}" << false << "";
        QTest::newRow("not an object") << "{'success':true,'next_round':[1]}" << false << "";
        // The id arrives as text and the name under round_name; the test expects the number 2 and
        // the title "Classics".
        QTest::newRow("round name") << "{'success':true,'next_round':{'round_id':'2','round_name':'Classics'}}" << true
                                    << "Classics";
        QTest::newRow("no names") << "{'success':true,'next_round':{'round_id':2,'title':null}}" << true
                                  << "Next round";
    }
    void nextRoundReading()
    {
        QFETCH(QString, reply);
        QFETCH(bool, hasRound);
        QFETCH(QString, title);
        QuizBackend backend;
        backend.service.reply(kQuizApi, communityJson(reply.toUtf8().constData()));
        // Two optionals are nested: the outer one tells whether the call succeeded, the inner one
        // whether there is a round. For the "null" row the outer holds a value and the inner is
        // empty.
        const auto round = valueOf(runTask(backend.repository->getNextQuizRound()));
        QVERIFY(round);
        QCOMPARE(round->has_value(), hasRound);
        QCOMPARE(backend.service.last(kQuizApi).queryValue("action"), QStringLiteral("next_round"));
        if (hasRound) {
            QCOMPARE((*round)->roundId, 2);
            QCOMPARE((*round)->title, title);
            // No row sends a description, so this is the default text.
            QCOMPARE((*round)->description, QStringLiteral("Answer questions to earn rewards."));
        }
    }

    void startReading_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("attemptId");
        QTest::addColumn<QString>("failure");
        // An attempt id is enough for a start even without a success flag. A false flag fails the
        // start whether it is text or a boolean, even next to attempt_id 4, and the service's
        // error text replaces the default message when there is one.
        QTest::newRow("attempt as text, no success") << "{'attempt_id':'17'}" << 17 << "";
        QTest::newRow("false text, no attempt") << "{'success':'false'}" << 0 << "Could not start quiz";
        QTest::newRow("false") << "{'success':false,'attempt_id':4,'error':'Round closed'}" << 0 << "Round closed";
    }
    void startReading()
    {
        QFETCH(QString, reply);
        QFETCH(int, attemptId);
        QFETCH(QString, failure);
        QuizBackend backend;
        backend.service.reply(kQuizApi, communityJson(reply.toUtf8().constData()));
        const auto outcome = runTask(backend.repository->startQuizRound(3));
        // Compared as bytes, so the compact form, the key order and the unquoted 3 are part of the
        // check.
        QCOMPARE(backend.service.last(kQuizApi).body, QByteArray("{\"action\":\"start\",\"round_id\":3}"));
        // An empty failure column marks a row that must succeed; in the failing rows the attempt
        // id is not compared.
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf(outcome), failure);
            return;
        }
        const std::optional<QuizAttemptEntity> attempt = valueOf(outcome);
        QVERIFY(attempt);
        QCOMPARE(attempt->attemptId, attemptId);
    }

    void picksGoOutAsTheLastOnePerQuestion()
    {
        QuizOnQuestions quiz(communityJson("{'success':true,'score':null,'correct_count':7,'passed':false}"));
        const QList<QuizQuestionEntity> questions = quiz.bloc->state().questions;
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions[0].questionText, QStringLiteral("Q5"));
        QCOMPARE(questions[0].offeredOptions().size(), 2);
        QCOMPARE(questions[1].offeredOptions().size(), 4);

        quiz.bloc->add(QuizAnswerSelected{6, QStringLiteral("b")});
        quiz.bloc->add(QuizAnswerSelected{5, QStringLiteral("a")});
        quiz.bloc->add(QuizAnswerSelected{6, QStringLiteral("d")});
        // Compared without polling, so a pick has to be in the state by the time add() returns.
        // The d picked last for question 6 has replaced its b.
        QCOMPARE(quiz.bloc->state().answers, (QuizAnswers{{6, "d"}, {5, "a"}}));
        quiz.bloc->add(QuizSubmitRequested{});
        QTRY_COMPARE(quiz.bloc->state().phase, QuizPhase::result);
        // The question ids become text because they are JSON keys, while the attempt id that came
        // as '17' goes back as a number.
        QCOMPARE(quiz.backend.service.last(kQuizApi).json(),
                 communityJson("{'action':'submit','attempt_id':17,'answers':{'5':'a','6':'d'}}"));
        // `passed` false with `success` true still counts as won.
        const QuizResultEntity result = *quiz.bloc->state().result;
        QVERIFY(result.isWon());
        // The score stays a JSON null instead of turning into 0, so "no score" can be told from a
        // score of zero.
        QVERIFY(result.score.isNull());
        QCOMPARE(result.correctCount, QJsonValue(7));

        // Continue forgets the attempt.
        quiz.bloc->add(QuizLoadNextRoundRequested{});
        QTRY_COMPARE(quiz.bloc->state().status, QuizStatus::success);
        QCOMPARE(quiz.bloc->state().phase, QuizPhase::intro);
        QVERIFY(quiz.bloc->state().answers.isEmpty());
        QVERIFY(!quiz.bloc->state().attemptId.has_value());
    }

    void noPicksSendAnEmptyObject()
    {
        QuizOnQuestions quiz(communityJson("{'success':false,'passed':false,'message':'Try again'}"));
        quiz.bloc->add(QuizSubmitRequested{});
        QTRY_COMPARE(quiz.bloc->state().phase, QuizPhase::result);
        // The field must be present as {}: an absent field, a null or an empty array would not
        // compare equal.
        QCOMPARE(quiz.backend.service.last(kQuizApi).json().value("answers"), QJsonValue(QJsonObject()));
        // A reply that carries a result is an outcome, even with success false.
        QVERIFY(!quiz.bloc->state().result->isWon());
        QCOMPARE(quiz.bloc->state().result->message, std::optional<QString>("Try again"));
    }

    // A refusal ends the attempt on the service's side (an expired attempt, or
    // one the service already scored after a reply that never arrived):
    // showing it as the outcome is the way on to the next round.
    void aRefusedSubmissionIsTheOutcome_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Neither row carries a score, a count or a passed flag. One refuses with status 200 and
        // the other with 404, and both must reach the result phase.
        QTest::newRow("false without a result")
            << communityJson("{'success':false,'message':'Start the round again to play it.'}") << 200
            << "Start the round again to play it.";
        QTest::newRow("an attempt already scored")
            << communityJson("{'success':false,'message':'Attempt not found'}") << 404 << "Attempt not found";
    }
    void aRefusedSubmissionIsTheOutcome()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, status);
        QFETCH(QString, message);
        QuizOnQuestions quiz(reply, status);
        quiz.bloc->add(QuizAnswerSelected{5, QStringLiteral("b")});
        quiz.bloc->add(QuizSubmitRequested{});
        QTRY_COMPARE(quiz.bloc->state().phase, QuizPhase::result);
        QVERIFY(!quiz.bloc->state().isActionLoading);
        // The refusal text belongs to the result, so it must not also appear as the message of a
        // failed action.
        QVERIFY(!quiz.bloc->state().actionMessage.has_value());
        QVERIFY(!quiz.bloc->state().result->isWon());
        QCOMPARE(quiz.bloc->state().result->message, std::optional<QString>(message));
    }

    void aSubmissionWithoutAReadableAnswerKeepsThePicks_data()
    {
        QTest::addColumn<HttpReply>("reply");
        QTest::newRow("dropped") << HttpReply::dropped();
        QTest::newRow("not JSON") << HttpReply::text("<html>Bad gateway</html>", 200, "text/html");
        // The body has the same shape as a refusal, but with status 503 it is a failure to answer,
        // not an outcome, so the attempt stays open.
        QTest::newRow("server error") << HttpReply::json(communityJson("{'success':false,'message':'Down'}"), 503);
    }
    void aSubmissionWithoutAReadableAnswerKeepsThePicks()
    {
        QFETCH(HttpReply, reply);
        QuizOnQuestions quiz(reply);
        quiz.bloc->add(QuizAnswerSelected{5, QStringLiteral("b")});
        quiz.bloc->add(QuizSubmitRequested{});
        // The phase does not change in this case, so the message is what shows that the request
        // has ended.
        QTRY_VERIFY(quiz.bloc->state().actionMessage.has_value());
        QVERIFY(!quiz.bloc->state().actionMessage->isEmpty());
        QCOMPARE(quiz.bloc->state().phase, QuizPhase::questions);
        QCOMPARE(quiz.bloc->state().answers, (QuizAnswers{{5, "b"}}));
        QVERIFY(!quiz.bloc->state().isActionLoading);
        QVERIFY(!quiz.bloc->state().result.has_value());
    }
};

KIRU_TEST_MAIN(TestQuizData)
#include "tst_quiz_data.moc"
