/*
 * Checks how replies about reviews turn into entities, results or failure texts, and which
 * requests go out for them. Cases that need the service make their own ReviewsBackend, script the
 * reply, run one call with runTask and then look at the last request. The parsers and the
 * community helpers are called directly, without a service. Loading the top reviews of a book also
 * posts their ids to a second endpoint without waiting for it, so the cases at the end wait for
 * that request, and for its answer, separately.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/community/data/datasources/community_reply.h"
#include "features/reviews/data/models/review_model.h"
#include "features/reviews/domain/usecases/get_top_reviews_for_book_use_case.h"
#include "features/reviews/reviews_backend.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Keeps order and repeats, so a comparison also notices a list that was sorted or deduped.
QList<int> reviewIds(const QList<ReviewEntity> &reviews)
{
    QList<int> ids;
    for (const ReviewEntity &review : reviews)
        ids.append(review.reviewId);
    return ids;
}

// Joins the pairs in the order the request holds them and does not encode them again, so an
// expected text can say "author=Bealu Girma" with its blank. The order of the pairs counts in a
// comparison.
QString decodedQuery(const HttpRequest &request)
{
    QStringList pairs;
    for (const auto &[key, value] : request.query)
        pairs.append(key + QLatin1Char('=') + value);
    return pairs.join(QLatin1Char('&'));
}

// The reviews carry nothing but their id. Without ids the reply is still a success, with an empty
// list.
HttpReply reviewsReply(const QList<int> &ids)
{
    QJsonArray reviews;
    for (const int id : ids)
        reviews.append(QJsonObject{{"review_id", id}});
    return HttpReply::json({{"success", true}, {"reviews", reviews}});
}

} // namespace

// The class has no fields, so nothing passes from one case to the next and each can be run alone.
class TestReviewsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the frame

    void replyCheckAndReplyText_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message"); // empty: passes
        QTest::newRow("success true") << communityJson("{'success':true,'reviews':[]}") << "";
        // The number 1 is refused although it counts as true in fields such as user_liked: the
        // success check is stricter than communityIsTruthy.
        QTest::newRow("success 1") << communityJson("{'success':1,'message':'One is not true'}") << "One is not true";
        QTest::newRow("success 'true'") << communityJson("{'success':'true'}") << "Request failed";
        QTest::newRow("no success") << communityJson("{}") << "Request failed";
        // A null message counts as absent, so the error is used. An empty one does not, as the
        // case after this one shows.
        QTest::newRow("message null, error set")
            << communityJson("{'success':false,'message':null,'error':'Closed for today'}") << "Closed for today";
        QTest::newRow("message before error")
            << communityJson("{'success':false,'message':'First','error':'Second'}") << "First";
        // A number is turned into text rather than passed over for "Request failed".
        QTest::newRow("a number as message") << communityJson("{'success':false,'message':404}") << "404";
    }
    void replyCheckAndReplyText()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        ReviewsBackend backend;
        backend.service.reply(kReviewsApi, reply);
        const auto outcome = runTask(backend.repository->getReviews());
        // An empty message marks a row that must pass, so a refusal with an empty text cannot be
        // put in this table.
        if (message.isEmpty())
            QVERIFY(valueOf(outcome));
        else
            QCOMPARE(failureOf(outcome), message);
        // The list is a plain GET.
        QVERIFY(backend.service.last(kReviewsApi).query.isEmpty());
    }

    void anEmptyMessageIsTheText()
    {
        // The empty message is present, so neither the error nor the fallback takes its place.
        QCOMPARE(communityReplyText(communityJson("{'message':'','error':'x'}"), QStringLiteral("fallback")),
                 QString(""));
        QCOMPARE(communityReplyText(communityJson("{}"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    }

    // The list is looked for under 'reviews' and then under 'items'. The first key that is present
    // and not null decides, even when its value is empty or not a list.
    void itemListsTakeObjectsFromTheFirstKeyPresent_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("first key empty, second full")
            << communityJson("{'success':true,'reviews':[],'items':[{'review_id':1}]}") << QList<int>{};
        QTest::newRow("first key absent")
            << communityJson("{'success':true,'items':[{'review_id':1}]}") << QList<int>{1};
        QTest::newRow("first key null") << communityJson("{'success':true,'reviews':null,'items':[{'review_id':2}]}")
                                        << QList<int>{2};
        // The object under 'reviews' is not a list, yet 'items' is not tried. The result is an
        // empty list and not a failure.
        QTest::newRow("first key an object")
            << communityJson("{'success':true,'reviews':{'review_id':1},'items':[{'review_id':1}]}") << QList<int>{};
        QTest::newRow("a list of texts") << communityJson("{'success':true,'reviews':['a','b']}") << QList<int>{};
        // Entries that are not objects are skipped and the others keep their order: of {3}, 4, {5}
        // and null, 3 and 5 remain.
        QTest::newRow("objects and numbers")
            << communityJson("{'success':true,'reviews':[{'review_id':3},4,{'review_id':5},null]}") << QList<int>{3, 5};
    }
    void itemListsTakeObjectsFromTheFirstKeyPresent()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QList<int>, ids);
        ReviewsBackend backend;
        backend.service.reply(kReviewsApi, reply);
        const std::optional<QList<ReviewEntity>> reviews = valueOf(runTask(backend.repository->getReviews()));
        QVERIFY(reviews);
        QCOMPARE(reviewIds(*reviews), ids);
    }

    // No text is truthy, not even '1' or 'true', and neither is a number other than 1.
    void truthyIsTrueOrTheNumberOne_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("truthy");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        // JSON has one kind of number, so 1.0 must read like 1.
        QTest::newRow("1.0") << QJsonValue(1.0) << true;
        QTest::newRow("'1'") << QJsonValue("1") << false;
        QTest::newRow("'true'") << QJsonValue("true") << false;
        QTest::newRow("'yes'") << QJsonValue("yes") << false;
        QTest::newRow("2") << QJsonValue(2) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    }
    void truthyIsTrueOrTheNumberOne()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, truthy);
        // `is_online` of the events and `user_liked` of the reviews read alike.
        QCOMPARE(communityIsTruthy(value), truthy);
        // Both flags get the same value, which shows that parseReview follows the same rule as the
        // helper for each of them.
        const ReviewEntity review = parseReview(QJsonObject{{"user_liked", value}, {"user_following", value}});
        QCOMPARE(review.userLiked, truthy);
        QCOMPARE(review.userFollowing, truthy);
    }

    void dateRule_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QDateTime>("date"); // invalid: none
        // A QDateTime made without a time spec is in local time, which is what a text without a
        // zone must give. Only the row that ends in Z expects UTC.
        const QDateTime local(QDate(2026, 5, 1), QTime(18, 30));
        QTest::newRow("absent") << std::optional<QString>() << QDateTime();
        QTest::newRow("blank") << std::optional<QString>("   ") << QDateTime();
        QTest::newRow("with a blank") << std::optional<QString>(" 2026-05-01 18:30:00 ") << local;
        QTest::newRow("with a T") << std::optional<QString>("2026-05-01T18:30:00") << local;
        QTest::newRow("with a zone") << std::optional<QString>("2026-05-01T18:30:00Z")
                                     << QDateTime(QDate(2026, 5, 1), QTime(18, 30), Qt::UTC);
        // A text that cannot be read gives no date, the same as an absent or blank one.
        QTest::newRow("not a date") << std::optional<QString>("next Friday") << QDateTime();
    }
    void dateRule()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QDateTime, date);
        const std::optional<QDateTime> parsed = communityDateTime(text);
        // An invalid QDateTime in the table stands for no date, so both sides are first compared
        // as present or not.
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed) {
            QCOMPARE(*parsed, date);
            // QDateTime compares moments, not time specs. On a machine that runs on UTC, 18:30
            // local and 18:30 UTC are equal, and only this check tells them apart.
            QCOMPARE(parsed->timeSpec(), date.timeSpec());
        }
    }

    // ---- reviews

    void reviewFieldsFallBack_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QString>("bookTitle");
        QTest::addColumn<bool>("hasCover");
        QTest::newRow("review title stands in")
            << communityJson("{'review_title':'A fine read'}") << "A fine read" << false;
        QTest::newRow("neither title") << communityJson("{}") << "" << false;
        // An empty book title is present and stays, while a null one gives way to the review
        // title. The cover here comes from cover_image, as there is no cover_image_url.
        QTest::newRow("empty book title stays")
            << communityJson("{'book_title':'','review_title':'A fine read','cover_image':'uploads/c/1.jpg'}") << ""
            << true;
        QTest::newRow("book title null") << communityJson("{'book_title':null,'review_title':'T'}") << "T" << false;
        // The blank cover_image_url is present and so hides cover_image: the review has no cover
        // even though a path was sent.
        QTest::newRow("blank cover url, cover path kept")
            << communityJson("{'book_title':'B','cover_image_url':'  ','cover_image':'uploads/c/1.jpg'}") << "B"
            << false;
        QTest::newRow("cover url") << communityJson("{'book_title':'B','cover_image_url':'/covers/2.jpg'}") << "B"
                                   << true;
    }
    void reviewFieldsFallBack()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QString, bookTitle);
        QFETCH(bool, hasCover);
        const ReviewEntity review = parseReview(object);
        QCOMPARE(review.bookTitle, bookTitle);
        QCOMPARE(review.coverImageUrl.has_value(), hasCover);
        // The covers in the table are bare paths, so the start must have been added while parsing.
        if (hasCover)
            QVERIFY(review.coverImageUrl->startsWith(QStringLiteral("http")));
    }

    // Numbers may come as text, '57' as 57, and an unreadable one such as 'abc' becomes 0 without
    // spoiling the other fields. The body is read from 'content' here.
    void reviewNumbersAndTexts()
    {
        const ReviewEntity review = parseReview(communityJson(
            "{'review_id':'57','rating':'4','likes_count':'abc','comments_count':3,'reviewer_id':8,"
            "'reviewer_name':null,'genre':'Fiction','excerpt':'','content':'Body here','reviewer_followers':'12',"
            "'created_at':'2026-05-01 18:30:00'}"));
        QCOMPARE(review.reviewId, 57);
        QCOMPARE(review.rating, 4);
        QCOMPARE(review.likesCount, 0);
        QCOMPARE(review.commentsCount, 3);
        QCOMPARE(review.reviewerFollowers, 12);
        QVERIFY(!review.reviewerName);
        // An empty excerpt is kept as an empty text, while the null name above gives no value.
        QCOMPARE(review.excerpt, std::optional<QString>(""));
        QCOMPARE(review.reviewBody, QStringLiteral("Body here"));
        QCOMPARE(review.createdAt, std::optional<QString>("2026-05-01 18:30:00"));

        const ReviewCommentEntity comment =
            parseReviewComment(communityJson("{'comment_id':'4','comment_body':'Agreed','avatar_url':''}"));
        QCOMPARE(comment.commentId, 4);
        QCOMPARE(comment.commentBody, QStringLiteral("Agreed"));
        // Unlike the excerpt, an empty avatar address counts as none.
        QVERIFY(!comment.avatarUrl);
        QVERIFY(!comment.fullName);
    }

    void oneReviewNeedsItsObject_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message"); // empty: loads review 9
        QTest::newRow("review") << communityJson("{'success':true,'review':{'review_id':9}}") << "";
        QTest::newRow("item") << communityJson("{'success':true,'item':{'review_id':9}}") << "";
        // The text under 'review' is present, so the good object under 'item' is not tried. This
        // is the order of keys that the lists follow too.
        QTest::newRow("review a text") << communityJson("{'success':true,'review':'9','item':{'review_id':9}}")
                                       << "Review not found";
        QTest::newRow("nothing") << communityJson("{'success':true}") << "Review not found";
    }
    void oneReviewNeedsItsObject()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        ReviewsBackend backend;
        backend.service.reply(kReviewsApi, reply);
        const auto outcome = runTask(backend.repository->getReview(9));
        // Checked before the outcome, so the rows that end in a failure also prove that the id was
        // sent.
        QCOMPARE(backend.service.last(kReviewsApi).queryValue("id"), QStringLiteral("9"));
        // value_or gives a default review when the load failed, so a failure ends in this
        // comparison and not in reading an empty optional.
        if (message.isEmpty())
            QCOMPARE(valueOf(outcome).value_or(ReviewEntity{}).reviewId, 9);
        else
            QCOMPARE(failureOf(outcome), message);
    }

    void actionsSendTheirRequestsAndReadTheirReplies()
    {
        ReviewsBackend backend;
        // One handler plays all three actions, told apart by the action in the query. Each reply
        // lacks something or has it in the wrong type.
        backend.service.on(kReviewsApi, [](const HttpRequest &request) {
            const QString action = request.queryValue("action");
            if (action == QLatin1String("toggle_like"))
                return HttpReply::json({{"success", true}, {"liked", "true"}});
            if (action == QLatin1String("comments"))
                return HttpReply::json({{"success", false}});
            if (action == QLatin1String("add_comment"))
                return HttpReply::json({{"success", true}, {"comment", "Nice"}});
            return HttpReply::json({{"success", true}});
        });

        // A like without a count is 0; "true" is not liked.
        QCOMPARE(valueOf(runTask(backend.repository->toggleReviewLike(5))), std::optional(ReviewLikeResult{0, false}));
        HttpRequest request = backend.service.last(kReviewsApi);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(decodedQuery(request), QStringLiteral("action=toggle_like"));
        // The action goes in the query and the review id in the body. Both sides are JSON objects,
        // so the order of keys does not matter here.
        QCOMPARE(request.json(), QJsonObject({{"review_id", 5}}));

        // The reply has no text of its own, so the fallback of this action is used. Reading
        // comments puts the review id in the query, unlike the two actions that write.
        QCOMPARE(failureOf(runTask(backend.repository->getReviewComments(5))),
                 QStringLiteral("Failed to load comments"));
        QCOMPARE(decodedQuery(backend.service.last(kReviewsApi)), QStringLiteral("action=comments&review_id=5"));

        // Success alone is not enough: the comment must come back as an object, and the text
        // "Nice" is none.
        QCOMPARE(failureOf(runTask(backend.repository->addReviewComment(QStringLiteral(" Good "), 5))),
                 QStringLiteral("Missing comment in response"));
        request = backend.service.last(kReviewsApi);
        QCOMPARE(decodedQuery(request), QStringLiteral("action=add_comment"));
        // Compared byte by byte, so the order of keys counts too. QJsonObject sorts its keys and
        // would put comment_body first. The blanks around Good are sent as typed.
        QCOMPARE(request.body, QByteArray("{\"review_id\":5,\"comment_body\":\" Good \"}"));
    }

    // The id is optional: the review counts as published without one.
    void publishingGivesTheNewIdWhenThereIsOne_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<std::optional<int>>("id");
        QTest::newRow("an id") << communityJson("{'success':true,'review_id':57}") << std::optional<int>(57);
        QTest::newRow("an id as text") << communityJson("{'success':true,'review_id':'58'}") << std::optional<int>(58);
        QTest::newRow("no id") << communityJson("{'success':true}") << std::optional<int>();
        // An unreadable id gives no id at all, neither 0 nor a failure.
        QTest::newRow("an unreadable id")
            << communityJson("{'success':true,'review_id':'new'}") << std::optional<int>();
    }
    void publishingGivesTheNewIdWhenThereIsOne()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(std::optional<int>, id);
        ReviewsBackend backend;
        backend.service.reply(kReviewsApi, reply);
        const WriteReviewParams params{"Oromay", "Bealu Girma", "Brave", "A brave book.", 5};
        // Two optionals are nested here: the outer one says that the call succeeded, the inner one
        // whether an id came with it. A success without an id must not look like a failure.
        QCOMPARE(valueOf(runTask(backend.repository->createReview(params))), std::optional(WriteReviewResult{id}));
        const HttpRequest request = backend.service.last(kReviewsApi);
        QVERIFY(request.query.isEmpty());
        // The keys go out in the order of the params, which is not the sorted order that
        // QJsonObject would give.
        QCOMPARE(request.body,
                 QByteArray("{\"book_title\":\"Oromay\",\"author_name\":\"Bealu Girma\","
                            "\"review_title\":\"Brave\",\"review_body\":\"A brave book.\",\"rating\":5}"));
    }

    // ---- top reviews of a book

    void topReviewsQuery_data()
    {
        QTest::addColumn<std::optional<QString>>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("query");
        QTest::newRow("title with blanks, no author") << std::optional<QString>() << "  Oromay  "
                                                      << "action=for_book&book_id=7&limit=3&title=Oromay";
        QTest::newRow("blank title, an author") << std::optional<QString>(" Bealu ") << "   "
                                                << "action=for_book&book_id=7&limit=3&author=Bealu";
        QTest::newRow("both") << std::optional<QString>("Bealu Girma") << "Oromay"
                              << "action=for_book&book_id=7&limit=3&title=Oromay&author=Bealu Girma";
        QTest::newRow("blank author") << std::optional<QString>("  ") << ""
                                      << "action=for_book&book_id=7&limit=3";
    }
    void topReviewsQuery()
    {
        QFETCH(std::optional<QString>, author);
        QFETCH(QString, title);
        QFETCH(QString, query);
        ReviewsBackend backend;
        // An empty list leaves no views to record, so this case causes no second request.
        backend.service.on(kReviewsApi, [](const HttpRequest &) { return reviewsReply({}); });
        GetTopReviewsForBookUseCase useCase(backend.repository);
        QVERIFY(valueOf(runTask(useCase.call(author, 7, title))));
        QCOMPARE(decodedQuery(backend.service.last(kReviewsApi)), query);
    }

    void topReviewsRecordViewsOfDistinctIds_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QByteArray>("recorded"); // empty: nothing posted
        // Zeros and repeats are dropped and the first place of each id is kept: 12, 0, 12, 7
        // becomes 12, 7. The bytes also fix the order of keys, with source before review_ids.
        QTest::newRow("repeats and zero")
            << QList<int>{12, 0, 12, 7}
            << QByteArray("{\"action\":\"record_view\",\"source\":\"catalog\",\"review_ids\":[12,7]}");
        // When no id is left after dropping the zeros, no request is made, rather than one with an
        // empty list.
        QTest::newRow("all zero") << QList<int>{0, 0} << QByteArray();
        QTest::newRow("none") << QList<int>{} << QByteArray();
    }
    void topReviewsRecordViewsOfDistinctIds()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QByteArray, recorded);
        ReviewsBackend backend;
        backend.service.on(kReviewsApi, [ids](const HttpRequest &) { return reviewsReply(ids); });
        backend.service.reply(kReviewViewsApi, {{"success", true}});
        GetTopReviewsForBookUseCase useCase(backend.repository);
        const std::optional<QList<ReviewEntity>> reviews =
            valueOf(runTask(useCase.call(std::nullopt, 7, QStringLiteral("Oromay"))));
        QVERIFY(reviews);
        // The web service's list as it is: the client neither cuts nor dedupes.
        QCOMPARE(reviewIds(*reviews), ids);
        if (recorded.isEmpty()) {
            // Nothing may be posted: a short moment for a wrong request.
            QTest::qWait(50);
            QCOMPARE(backend.service.requestCount(kReviewViewsApi), 0);
            return;
        }
        // The reviews are returned without waiting for the recording, so its request may not have
        // reached the service yet.
        QVERIFY(backend.service.waitForRequests(kReviewViewsApi));
        const HttpRequest request = backend.service.last(kReviewViewsApi);
        QCOMPARE(request.method, QByteArray("POST"));
        QVERIFY(request.query.isEmpty());
        QCOMPARE(request.body, recorded);
    }

    void topReviewsDoNotWaitForTheViews_data()
    {
        QTest::addColumn<int>("failure"); // 0: the views are never answered
        QTest::newRow("a server error") << 500;
        // The -1 is only a mark for the handler below. A positive number is sent as the HTTP
        // status.
        QTest::newRow("a dropped connection") << -1;
    }
    void topReviewsDoNotWaitForTheViews()
    {
        QFETCH(int, failure);
        ReviewsBackend backend;
        backend.service.on(kReviewsApi, [](const HttpRequest &) { return reviewsReply({4, 5}); });
        // The recording answers late and badly; the reviews come at once.
        backend.service.on(kReviewViewsApi, [failure](const HttpRequest &) {
            if (failure < 0)
                return HttpReply::dropped(200);
            HttpReply reply = HttpReply::json({{"success", false}}, failure);
            reply.delayMs = 200;
            return reply;
        });
        GetTopReviewsForBookUseCase useCase(backend.repository);
        const std::optional<QList<ReviewEntity>> reviews =
            valueOf(runTask(useCase.call(std::nullopt, 7, QStringLiteral("Oromay"))));
        QVERIFY(reviews);
        QCOMPARE(reviewIds(*reviews), (QList<int>{4, 5}));
        QVERIFY(backend.service.waitForRequests(kReviewViewsApi));
        // The reviews are here and the request has arrived, but it is not answered yet, so the use
        // case did not wait for it. This holds only while the 200 ms of the handler run, so
        // nothing slow may go before this line.
        QCOMPARE(backend.service.answeredCount(kReviewViewsApi), 0);
        // The recording ends on its own, and the failure goes nowhere.
        QTRY_COMPARE(backend.service.answeredCount(kReviewViewsApi), 1);
    }

    void theRecordingOutlivesItsCaller()
    {
        auto backend = std::make_unique<ReviewsBackend>();
        HttpReply slow = HttpReply::json({{"success", true}});
        slow.delayMs = 100;
        backend->service.on(kReviewViewsApi, [slow](const HttpRequest &) { return slow; });
        // A weak pointer does not keep the data source alive, so it can tell later whether the
        // source is really gone.
        std::weak_ptr<ReviewsRemoteDataSourceImpl> weakSource = backend->source;
        backend->source->recordReviewViews({3, 3, 4});
        // The repository and the data source go; the request still finishes.
        backend->repository.reset();
        backend->source.reset();
        // This fails if anything still owns the data source, the running request included. The
        // recording must therefore finish without it.
        QVERIFY(weakSource.expired());
        QVERIFY(backend->service.waitForRequests(kReviewViewsApi));
        QTRY_COMPARE(backend->service.answeredCount(kReviewViewsApi), 1);
        // The data source is called directly here, so it drops the repeats itself: 3, 3, 4 is sent
        // as 3, 4.
        QCOMPARE(backend->service.last(kReviewViewsApi).json().value("review_ids").toArray(), QJsonArray({3, 4}));
    }
};

KIRU_TEST_MAIN(TestReviewsData)
#include "tst_reviews_data.moc"
