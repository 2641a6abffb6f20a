/*
 * Checks the state holders behind the review list and the review detail against a fake service,
 * watching their public state instead of any widget. A test registers handlers for the endpoints,
 * adds an event to the bloc and reads the state, either at once, since the starting emission
 * happens inside add, or with the QTRY macros once the reply has been handled. Tests of likes,
 * follows and comments first load review 7 through a shared helper, because those actions change
 * the review already held in the state. Request counts show what was sent or held back.
 */
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include "features/reviews/reviews_backend.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The starting numbers are the base for the action tests: 4 likes become 5, 1 comment becomes 2
// and 10 followers become 11.
QJsonObject reviewJson(int id, int reviewerId = 8)
{
    return {{"review_id", id},           {"book_title", QStringLiteral("Book %1").arg(id)},
            {"likes_count", 4},          {"comments_count", 1},
            {"reviewer_id", reviewerId}, {"reviewer_followers", 10}};
}

HttpReply delayed(HttpReply reply, int delayMs)
{
    reply.delayMs = delayMs;
    return reply;
}

// The review endpoint of one review (reviewer 8), its one comment, and the
// actions answered as `actions` says: "ok", "refuse" or "slow".
void serveReview(ReviewsBackend &backend, int reviewerId = 8, const QString &actions = QStringLiteral("ok"))
{
    // The handler runs after this function has returned, so it captures its settings by value.
    backend.service.on(kReviewsApi, [reviewerId, actions](const HttpRequest &request) {
        const QString action = request.queryValue("action");
        if (action.isEmpty())
            return HttpReply::json({{"success", true}, {"review", reviewJson(7, reviewerId)}});
        if (action == QLatin1String("comments"))
            return HttpReply::json(
                {{"success", true},
                 {"comments", QJsonArray{QJsonObject{{"comment_id", 1}, {"comment_body", "First"}}}}});
        // Comes after the two reads, so "refuse" fails only the actions and the review can still
        // be loaded first.
        if (actions == QLatin1String("refuse"))
            return HttpReply::json({{"success", false}, {"message", "Not now"}});
        // Whatever is left is a like or a new comment; an action other than toggle_like gets the
        // comment reply.
        HttpReply reply =
            action == QLatin1String("toggle_like")
                ? HttpReply::json({{"success", true}, {"count", 5}, {"liked", true}})
                : HttpReply::json(
                      {{"success", true}, {"comment", QJsonObject{{"comment_id", 2}, {"comment_body", "Mine"}}}});
        // The 200 ms keep a request open long enough for a test to add a second event while it is
        // in flight.
        return delayed(reply, actions == QLatin1String("slow") ? 200 : 0);
    });
    // Follows have a path of their own and ignore "slow": they are answered without a delay.
    backend.service.on(kToggleFollowApi, [actions](const HttpRequest &) {
        if (actions == QLatin1String("refuse"))
            return HttpReply::json({{"success", false}, {"message", "Not now"}});
        return HttpReply::json({{"success", true}, {"is_following", true}, {"followers_count", 11}});
    });
}

// Returns a detail holder with review 7 and its one comment in place. It waits on the comments
// because they arrive last; callers dereference the review right away.
std::shared_ptr<ReviewDetailBloc> loadedDetail(ReviewsBackend &backend)
{
    auto bloc = backend.detailBloc();
    bloc->add(ReviewDetailLoadRequested{7});
    // On failure QTRY_COMPARE runs a plain return, which would not compile in a function with a
    // return value, so a lambda takes it. After a timeout the test is marked failed but the bloc
    // is still returned.
    [&] { QTRY_COMPARE(bloc->state().commentsStatus, ReviewCommentsStatus::success); }();
    return bloc;
}

} // namespace

class TestReviewBlocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- ReviewsBloc

    void loadAndRefreshGoThroughLoading()
    {
        ReviewsBackend backend;
        int calls = 0;
        backend.service.on(kReviewsApi, [&calls](const HttpRequest &) {
            // Call 1 is the load, call 2 the first refresh and call 3 the second refresh, the only
            // one that fails.
            if (++calls == 3)
                return HttpReply::json({{"success", false}, {"error", "Maintenance"}});
            return HttpReply::json({{"success", true}, {"reviews", QJsonArray{reviewJson(1), reviewJson(2)}}});
        });
        auto bloc = backend.reviewsBloc();
        bloc->add(ReviewsLoadRequested{});
        QCOMPARE(bloc->state().status, ReviewsStatus::loading);
        QTRY_COMPARE(bloc->state().status, ReviewsStatus::success);
        QCOMPARE(bloc->state().items.size(), 2);

        // A refresh keeps the list while it loads; a failure keeps it too.
        bloc->add(ReviewsRefreshRequested{});
        QCOMPARE(bloc->state().status, ReviewsStatus::loading);
        QCOMPARE(bloc->state().items.size(), 2);
        QTRY_COMPARE(bloc->state().status, ReviewsStatus::success);
        bloc->add(ReviewsRefreshRequested{});
        QTRY_COMPARE(bloc->state().status, ReviewsStatus::failure);
        // The text comes from the reply's "error" field; other tests send it as "message", and
        // both reach the state.
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>("Maintenance"));
        QCOMPARE(bloc->state().items.size(), 2);
    }

    void publishingReportsAndReloads_data()
    {
        // outcome is spelled the way the recorder in the test spells it: "published 57" with an
        // id, "published -" without one, "failed" and the message for a refusal.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("with an id") << QJsonObject{{"success", true}, {"review_id", 57}} << "published 57" << true;
        QTest::newRow("without an id") << QJsonObject{{"success", true}} << "published -" << true;
        QTest::newRow("refused") << QJsonObject{{"success", false}, {"message", "Rating required"}}
                                 << "failed Rating required" << false;
        // A refusal whose text reads like a success stays a refusal.
        QTest::newRow("refused like a success")
            << QJsonObject{{"success", false}, {"message", "review_created:9"}} << "failed review_created:9" << false;
    }
    void publishingReportsAndReloads()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, outcome);
        QFETCH(bool, reloads);
        ReviewsBackend backend;
        // Publishing and listing share one path, so the method tells them apart.
        backend.service.on(kReviewsApi, [reply](const HttpRequest &request) {
            if (request.method == "POST")
                return HttpReply::json(reply);
            return HttpReply::json({{"success", true}, {"reviews", QJsonArray{reviewJson(1)}}});
        });
        auto bloc = backend.reviewsBloc();
        // What each state said while publishing, in order.
        QStringList seen;
        connect(bloc.get(), &StateHolder::stateChanged, this, [&] {
            const ReviewsState &state = bloc->state();
            const QString said = state.published
                                     ? "published " + (state.createdReviewId ? QString::number(*state.createdReviewId)
                                                                             : QStringLiteral("-"))
                                 : state.actionMessage ? "failed " + *state.actionMessage
                                                       : QStringLiteral("-");
            // The flag prints as 1 or 0: the row with an id records "1:-" when publishing starts
            // and "0:published 57" when it ends.
            seen.append(QStringLiteral("%1:%2").arg(state.isActionLoading).arg(said));
        });
        bloc->add(ReviewsCreateRequested{{"Oromay", "Bealu Girma", "Brave", "A brave book.", 5}});
        QVERIFY(bloc->state().isActionLoading);
        QTRY_VERIFY(!bloc->state().isActionLoading);
        // The reload that follows a publish clears the outcome as it starts.
        QCOMPARE(seen.mid(0, 2), (QStringList{"1:-", "0:" + outcome}));
        // This bloc was never told to load, so its status leaves initial only through the reload
        // that a publish starts.
        if (reloads) {
            QTRY_COMPARE(bloc->state().status, ReviewsStatus::success);
            QVERIFY(!bloc->state().published && !bloc->state().createdReviewId && !bloc->state().actionMessage);
        } else {
            // No reload may start: a short moment for a wrong request.
            QTest::qWait(50);
            QCOMPARE(bloc->state().status, ReviewsStatus::initial);
            QVERIFY(!bloc->state().published && !bloc->state().createdReviewId);
        }
    }

    // ---- ReviewDetailBloc

    void aFailedLoadKeepsItsMessageAfterTheComments()
    {
        ReviewsBackend backend;
        backend.service.on(kReviewsApi, [](const HttpRequest &request) {
            if (request.queryValue("action") == QLatin1String("comments"))
                return HttpReply::json({{"success", true}, {"comments", QJsonArray()}});
            // The failure comes as HTTP 404 with a JSON body, and the body's message is what must
            // reach the state.
            return HttpReply::json({{"success", false}, {"message", "Review hidden"}}, 404);
        });
        auto bloc = backend.detailBloc();
        bloc->add(ReviewDetailLoadRequested{7});
        // The comments are still asked for after the failure.
        QTRY_COMPARE(bloc->state().commentsStatus, ReviewCommentsStatus::success);
        QCOMPARE(bloc->state().status, ReviewDetailStatus::failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>("Review hidden"));
        QVERIFY(!bloc->state().review);
        // The next load clears it.
        bloc->add(ReviewDetailLoadRequested{7});
        QCOMPARE(bloc->state().status, ReviewDetailStatus::loading);
        QVERIFY(!bloc->state().errorMessage);
    }

    void aFailedCommentsLoadReportsOnce()
    {
        ReviewsBackend backend;
        backend.service.on(kReviewsApi, [](const HttpRequest &request) {
            if (request.queryValue("action") == QLatin1String("comments"))
                return HttpReply::json({{"success", false}});
            return HttpReply::json({{"success", true}, {"review", reviewJson(7)}});
        });
        auto bloc = backend.detailBloc();
        bloc->add(ReviewDetailLoadRequested{7});
        QTRY_COMPARE(bloc->state().commentsStatus, ReviewCommentsStatus::failure);
        // The refusal carries no message, so the state falls back to a text of its own.
        QCOMPARE(bloc->state().commentError, std::optional<QString>("Failed to load comments"));
        QCOMPARE(bloc->state().status, ReviewDetailStatus::success);
        // Any next emission drops it.
        bloc->add(ReviewDetailLikeToggleRequested{7});
        // Holds before any reply is in: the emission that marks the like as started already drops
        // the error.
        QVERIFY(!bloc->state().commentError);
    }

    void likeChangesTheReviewOnceAtATime()
    {
        ReviewsBackend backend;
        serveReview(backend, 8, QStringLiteral("slow"));
        auto bloc = loadedDetail(backend);
        // Counted after the load, so the final before + 1 covers the likes alone: the second
        // event, added while the first was in flight, sent nothing.
        const int before = backend.service.requestCount(kReviewsApi);
        bloc->add(ReviewDetailLikeToggleRequested{7});
        QVERIFY(bloc->state().likeInFlight);
        bloc->add(ReviewDetailLikeToggleRequested{7});
        QTRY_VERIFY(!bloc->state().likeInFlight);
        QCOMPARE(bloc->state().review->likesCount, 5);
        QVERIFY(bloc->state().review->userLiked);
        QCOMPARE(bloc->state().review->commentsCount, 1);
        QCOMPARE(backend.service.requestCount(kReviewsApi), before + 1);
    }

    void failedActionsLeaveTheReviewAndSayWhy()
    {
        ReviewsBackend backend;
        serveReview(backend, 8, QStringLiteral("refuse"));
        auto bloc = loadedDetail(backend);
        // A copy, since the state it comes from changes as events run; the comparisons below check
        // the whole entity, not just the counts.
        const ReviewEntity review = *bloc->state().review;
        bloc->add(ReviewDetailLikeToggleRequested{7});
        QTRY_VERIFY(!bloc->state().likeInFlight);
        QCOMPARE(bloc->state().actionMessage, std::optional<QString>("Not now"));
        QCOMPARE(*bloc->state().review, review);
        QCOMPARE(bloc->state().status, ReviewDetailStatus::success);
        QVERIFY(!bloc->state().errorMessage);

        bloc->add(ReviewDetailFollowToggleRequested{});
        QVERIFY(!bloc->state().actionMessage); // cleared as the follow starts
        QTRY_VERIFY(!bloc->state().followInFlight);
        QCOMPARE(bloc->state().actionMessage, std::optional<QString>("Not now"));
        QCOMPARE(*bloc->state().review, review);

        bloc->add(ReviewDetailCommentSubmitRequested{7, QStringLiteral("Mine")});
        QTRY_VERIFY(!bloc->state().commentSubmitting);
        // A refused comment reports through commentError, while refused likes and follows use
        // actionMessage.
        QCOMPARE(bloc->state().commentError, std::optional<QString>("Not now"));
        QCOMPARE(bloc->state().comments.size(), 1);
        QCOMPARE(bloc->state().review->commentsCount, 1);
    }

    void followActsOnTheReviewer_data()
    {
        QTest::addColumn<int>("reviewerId");
        QTest::addColumn<bool>("sends");
        QTest::newRow("a reviewer") << 8 << true;
        QTest::newRow("no reviewer") << 0 << false;
    }
    void followActsOnTheReviewer()
    {
        QFETCH(int, reviewerId);
        QFETCH(bool, sends);
        ReviewsBackend backend;
        serveReview(backend, reviewerId);
        auto bloc = loadedDetail(backend);
        // Attached after the load so that it counts only what the follow emits.
        QSignalSpy changes(bloc.get(), &StateHolder::stateChanged);
        bloc->add(ReviewDetailFollowToggleRequested{});
        if (!sends) {
            // Not even a starting state is emitted when the review has no reviewer, here id 0.
            QCOMPARE(changes.count(), 0);
            // Nothing may be sent: a short moment for a wrong request.
            QTest::qWait(50);
            QCOMPARE(backend.service.requestCount(kToggleFollowApi), 0);
            return;
        }
        QVERIFY(bloc->state().followInFlight);
        QTRY_VERIFY(!bloc->state().followInFlight);
        // The event carries no id: 8 is the reviewer of the loaded review.
        QCOMPARE(backend.service.last(kToggleFollowApi).json(), QJsonObject({{"following_id", 8}}));
        QVERIFY(bloc->state().review->userFollowing);
        QCOMPARE(bloc->state().review->reviewerFollowers, 11);
    }

    void aPostedCommentJoinsTheList()
    {
        ReviewsBackend backend;
        serveReview(backend);
        auto bloc = loadedDetail(backend);
        bloc->add(ReviewDetailCommentSubmitRequested{7, QStringLiteral("Mine")});
        QVERIFY(bloc->state().commentSubmitting);
        QTRY_VERIFY(!bloc->state().commentSubmitting);
        // The posted comment is added after the loaded one, and the review's own count moves from
        // 1 to 2 with it.
        QCOMPARE(bloc->state().comments.size(), 2);
        QCOMPARE(bloc->state().comments.last().commentBody, QStringLiteral("Mine"));
        QCOMPARE(bloc->state().review->commentsCount, 2);
        QVERIFY(!bloc->state().commentError);
        // The last request on this path is the post itself: the list grew from its reply, not from
        // a second read.
        QCOMPARE(backend.service.last(kReviewsApi).json(), QJsonObject({{"review_id", 7}, {"comment_body", "Mine"}}));
    }
};

KIRU_TEST_MAIN(TestReviewBlocs)
#include "tst_review_blocs.moc"
