/*
 * Feeds scripted JSON for kReviewViewsApi through the repository and use case and checks the
 * studio that comes out, then does the same through the bloc. Each case makes its own
 * ReviewsBackend and sets the reply before it starts a load. The first three cases run one task to
 * its end with runTask and compare the entity or the failure text. The last two send events to the
 * bloc and wait for its states, with a counter in the reply handler to tell the loads apart.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/reviews/domain/usecases/get_reviewer_studio_use_case.h"
#include "features/reviews/presentation/states/reviewer_studio_bloc.h"
#include "features/reviews/reviews_backend.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The fields a case looks at, in one line that reads in a failure.
QString studioSummary(const ReviewerStudioEntity &studio)
{
    // A complete requirement gets a "+" after its target, so "followers 250/100" without one means
    // that the flag was read as false, whatever the counts say.
    QStringList requirements;
    for (const ReviewerStudioRequirement &r : studio.requirements)
        requirements.append(
            QStringLiteral("%1 %2/%3%4").arg(r.id).arg(r.current).arg(r.target).arg(r.complete ? "+" : ""));
    QStringList rows;
    for (const ReviewerStudioReviewEarnings &e : studio.currentMonthReviews)
        rows.append(QStringLiteral("%1:%2").arg(e.reviewId).arg(e.cappedEtb));
    // The flag prints as 0 or 1 and a rate without trailing zeros, 12.5 or 40. The two joined
    // texts go in with one arg() call, which fills %7 and %8 together, so a percent mark inside
    // the first cannot be taken for a place to fill.
    return QStringLiteral("monetized=%1 rates=%2/%3/%4/%5/%6 reqs=[%7] rows=[%8]")
        .arg(studio.isMonetized)
        .arg(studio.etbPer1000Views)
        .arg(studio.etbPerLike)
        .arg(studio.etbPerUniqueComment)
        .arg(studio.reviewCapEtb)
        .arg(studio.payoutThresholdEtb)
        .arg(requirements.join(QStringLiteral(", ")), rows.join(QStringLiteral(", ")));
}

std::shared_ptr<ReviewerStudioBloc> studioBloc(const ReviewsBackend &backend)
{
    // Cases declare the backend before the bloc, so their hold on the bloc ends before the service
    // goes away.
    return std::make_shared<ReviewerStudioBloc>(std::make_shared<GetReviewerStudioUseCase>(backend.repository));
}

} // namespace

// Qt Test runs each private slot as a case. Where a slot with the same name and _data exists, it
// builds the table first and the case then runs once per row.
class TestReviewerStudio : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The five rates differ from the defaults 40/1/3/300/50, so a rate that is not read shows up
    // as a mismatch. Numbers come both as numbers and as text ('240', '45', '38.25'), and complete
    // comes as 1, to cover these forms in one reply.
    void everyFieldIsRead()
    {
        ReviewsBackend backend;
        backend.service.reply(
            kReviewViewsApi,
            communityJson(
                "{'success': true, 'is_monetized': true, 'monetized_at': '2026-09-01 10:00:00', 'followers': '240',"
                " 'followers_required': 100, 'followers_progress': 100, 'approved_reviews': 5, 'roadmap_note': 'Go',"
                " 'requirements': [{'id': 'followers', 'label': '100 followers', 'complete': 1, 'current': 240,"
                " 'target': 100}],"
                " 'rates': {'etb_per_1000_views': '45', 'etb_per_like': 2, 'etb_per_unique_comment': 4,"
                " 'review_cap_etb': 250, 'payout_threshold_etb': 60},"
                " 'current_month': {'period': 'December 2026', 'total_etb': 61.5, 'reviews': [{'review_id': 303,"
                " 'review_title': 'Dangerous', 'book_title': 'Oromay', 'views': 1200, 'likes': 6, 'comments': 3,"
                " 'gross_etb': 63, 'capped_etb': 61.5}]},"
                " 'lifetime_paid_etb': 420.5, 'pending_etb': '38.25'}"));
        const std::optional<ReviewerStudioEntity> studio =
            valueOf(runTask(GetReviewerStudioUseCase(backend.repository).call()));
        // QVERIFY leaves the case when it fails, so the dereference further down is reached only
        // with a value.
        QVERIFY(studio);
        ReviewerStudioEntity expected;
        expected.isMonetized = true;
        expected.monetizedAt = QStringLiteral("2026-09-01 10:00:00");
        expected.followers = 240;
        expected.followersProgress = 100;
        expected.approvedReviews = 5;
        // The braces fill the fields by position: complete comes before current and target.
        expected.requirements = {{"followers", "100 followers", true, 240, 100}};
        expected.roadmapNote = QStringLiteral("Go");
        expected.etbPer1000Views = 45;
        expected.etbPerLike = 2;
        expected.etbPerUniqueComment = 4;
        expected.reviewCapEtb = 250;
        expected.payoutThresholdEtb = 60;
        expected.currentPeriod = QStringLiteral("December 2026");
        // The amounts are the ones sent, not worked out from the rates: at the rates of this reply
        // 1200 views, 6 likes and 3 comments would give 54 + 12 + 12 = 78, yet 63 is expected.
        expected.currentMonthReviews = {{303, "Dangerous", "Oromay", 1200, 6, 3, 63, 61.5}};
        expected.currentMonthTotalEtb = 61.5;
        expected.lifetimePaidEtb = 420.5;
        expected.pendingEtb = 38.25;
        QCOMPARE(*studio, expected);
        const HttpRequest request = backend.service.last(kReviewViewsApi);
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(request.query.isEmpty());
    }

    // A part of the wrong type costs only that part: the load still succeeds and the rest is read.
    // The rows leave out success, which the case adds to each of them.
    void malformedPartsTakeTheirDefaults_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("summary");
        // In the order of studioSummary: views, like, unique comment, cap, payout threshold.
        const QString defaults = QStringLiteral("rates=40/1/3/300/50");
        QTest::newRow("nothing but success") << "{}"
                                             << "monetized=0 " + defaults + " reqs=[] rows=[]";
        QTest::newRow("rates not an object") << "{'rates': [45], 'current_month': 'soon'}"
                                             << "monetized=0 " + defaults + " reqs=[] rows=[]";
        // Defaults apply rate by rate, so one given rate leaves the other four as they were.
        QTest::newRow("a half rate") << "{'rates': {'etb_per_1000_views': 12.5}}"
                                     << "monetized=0 rates=12.5/1/3/300/50 reqs=[] rows=[]";
        QTest::newRow("monetized as the text 1") << "{'is_monetized': '1'}"
                                                 << "monetized=0 " + defaults + " reqs=[] rows=[]";
        QTest::newRow("monetized as the text true") << "{'is_monetized': 'true'}"
                                                    << "monetized=0 " + defaults + " reqs=[] rows=[]";
        QTest::newRow("monetized as 1") << "{'is_monetized': 1}"
                                        << "monetized=1 " + defaults + " reqs=[] rows=[]";
        // A missing target reads as 1, and the text between the two objects is skipped. The second
        // requirement is past its target, 250 of 100, but gets no "+", because complete is taken
        // from the reply and the text 'true' does not count.
        QTest::newRow("a requirement without target")
            << "{'requirements': [{'id': 'reviews', 'current': 2}, 'not an object', {'id': 'followers', 'current': "
               "250, 'target': 100, 'complete': 'true'}]}"
            << "monetized=0 " + defaults + " reqs=[reviews 2/1, followers 250/100] rows=[]";
        QTest::newRow("requirements not a list") << "{'requirements': {'id': 'followers'}}"
                                                 << "monetized=0 " + defaults + " reqs=[] rows=[]";
        QTest::newRow("month rows not a list") << "{'is_monetized': true, 'current_month': {'reviews': 5}}"
                                               << "monetized=1 " + defaults + " reqs=[] rows=[]";
        // The empty object still makes a row, with zeros, while the 3 makes none.
        QTest::newRow("a month row without fields") << "{'current_month': {'reviews': [{}, 3]}}"
                                                    << "monetized=0 " + defaults + " reqs=[] rows=[0:0]";
    }
    void malformedPartsTakeTheirDefaults()
    {
        QFETCH(QString, reply);
        QFETCH(QString, summary);
        ReviewsBackend backend;
        // The temporary byte array lives until the end of this statement, long enough for
        // communityJson to read its characters.
        QJsonObject body = communityJson(reply.toUtf8().constData());
        body.insert("success", true);
        backend.service.reply(kReviewViewsApi, body);
        const std::optional<ReviewerStudioEntity> studio = valueOf(runTask(backend.repository->getReviewerStudio()));
        QVERIFY(studio);
        QCOMPARE(studioSummary(*studio), summary);
    }

    // Only a real true is a success, so 1 is refused even with status 200. The text is the
    // message, then the error, then the fixed one, and a reply with status 403 or 400 is still
    // read for it.
    void aRefusalSaysWhy_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no text") << "{'success': false}" << 200 << "Could not load reviewer studio";
        QTest::newRow("success as 1") << "{'success': 1}" << 200 << "Could not load reviewer studio";
        QTest::newRow("an error") << "{'success': false, 'error': 'Reviewers only'}" << 403 << "Reviewers only";
        QTest::newRow("a message first") << "{'success': false, 'message': 'Later', 'error': 'Reviewers only'}" << 400
                                         << "Later";
    }
    void aRefusalSaysWhy()
    {
        QFETCH(QString, reply);
        QFETCH(int, status);
        QFETCH(QString, message);
        ReviewsBackend backend;
        backend.service.reply(kReviewViewsApi, communityJson(reply.toUtf8().constData()), status);
        QCOMPARE(failureOf(runTask(backend.repository->getReviewerStudio())), message);
    }

    // Three loads on one bloc: the first gives a studio that is not monetized, the second fails,
    // and the third gives a monetized one.
    void everyLoadPassesThroughLoadingAndAFailureKeepsTheStudio()
    {
        ReviewsBackend backend;
        int calls = 0;
        backend.service.on(kReviewViewsApi, [&calls](const HttpRequest &) {
            if (++calls == 2)
                return HttpReply::json({{"success", false}, {"error", "Maintenance"}});
            return HttpReply::json({{"success", true}, {"is_monetized", calls > 1}});
        });
        auto bloc = studioBloc(backend);
        QCOMPARE(bloc->state().status, ReviewerStudioStatus::initial);
        bloc->add(ReviewerStudioLoadRequested{});
        // Nothing waits between add() and this check, so the bloc must already be loading when
        // add() returns.
        QCOMPARE(bloc->state().status, ReviewerStudioStatus::loading);
        QTRY_COMPARE(bloc->state().status, ReviewerStudioStatus::success);
        QVERIFY(bloc->state().studio && !bloc->state().studio->isMonetized);

        bloc->add(ReviewerStudioLoadRequested{});
        QCOMPARE(bloc->state().status, ReviewerStudioStatus::loading);
        QTRY_COMPARE(bloc->state().status, ReviewerStudioStatus::failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>("Maintenance"));
        // The studio of the first load is still there beside the error.
        QVERIFY(bloc->state().studio);

        bloc->add(ReviewerStudioLoadRequested{});
        // The old error goes when the new load starts, not when its answer arrives.
        QVERIFY(!bloc->state().errorMessage);
        QTRY_COMPARE(bloc->state().status, ReviewerStudioStatus::success);
        QVERIFY(bloc->state().studio->isMonetized);
    }

    void theNewestLoadWins()
    {
        ReviewsBackend backend;
        int calls = 0;
        backend.service.on(kReviewViewsApi, [&calls](const HttpRequest &) {
            // The first answer is slow and says not monetized; the second is quick.
            HttpReply reply = HttpReply::json({{"success", true}, {"is_monetized", calls > 0}});
            // The line above reads calls before it is raised here: the first request gets false
            // and 300 ms, the second true and no delay.
            reply.delayMs = calls++ == 0 ? 300 : 0;
            return reply;
        });
        auto bloc = studioBloc(backend);
        bloc->add(ReviewerStudioLoadRequested{});
        // The handler counts requests as they arrive, so the first must be there before the second
        // load starts, or the slow answer could go to the wrong load.
        QVERIFY(backend.service.waitForRequests(kReviewViewsApi, 1));
        bloc->add(ReviewerStudioLoadRequested{});
        QTRY_COMPARE(bloc->state().status, ReviewerStudioStatus::success);
        QVERIFY(bloc->state().studio->isMonetized);
        // The slow first answer comes later and must change nothing.
        QTRY_COMPARE(backend.service.answeredCount(kReviewViewsApi), 2);
        // The count tells what the service has answered, not what the bloc has taken in, so the
        // event loop gets a moment more to deliver it.
        QTest::qWait(50);
        QVERIFY(bloc->state().studio->isMonetized);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output must be included after
// it.
KIRU_TEST_MAIN(TestReviewerStudio)
#include "tst_reviewer_studio.moc"
