/*
 * Drives a BookDetailBloc, on the real use cases and repositories, against a fake web service, and
 * checks both the states it goes through and the requests it sends. The tests set up the fake
 * answers, build the bloc with detailBloc, add an event and wait with the QTRY macros, since
 * answers arrive through the event loop. A load runs in stages: first the listing, then the
 * seller's other listings and the top reviews, which have loading flags of their own. Answers held
 * back on purpose make loads overlap, to show that a late one is dropped.
 */
#include <QSignalSpy>
#include <QtTest>

#include "books_backend.h"
#include "features/books/domain/usecases/express_interest_use_case.h"
#include "features/books/domain/usecases/get_book_details_use_case.h"
#include "features/books/domain/usecases/get_books_use_case.h"
#include "features/books/presentation/states/book_detail_bloc.h"
#include "features/reviews/data/datasources/reviews_remote_data_source.h"
#include "features/reviews/data/repositories/reviews_repository_impl.h"
#include "features/reviews/domain/usecases/get_top_reviews_for_book_use_case.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kReviewsApi = QStringLiteral("/api/reviews-api.php");
// No answer is set for this path: the test that uses it checks that the request goes out, not what
// comes back.
const QString kReviewViews = QStringLiteral("/api/reviewer-monetization-api.php");

// The top reviews come from the reviews data layer on the same service.
std::shared_ptr<BookDetailBloc> detailBloc(BooksBackend &backend)
{
    // Built on the same ApiClient as the books repository, so a single fake service answers and
    // counts both kinds of request.
    auto community =
        std::make_shared<ReviewsRepositoryImpl>(std::make_shared<ReviewsRemoteDataSourceImpl>(backend.api));
    return std::make_shared<BookDetailBloc>(std::make_shared<ExpressInterestUseCase>(backend.repository),
                                            std::make_shared<GetBookDetailsUseCase>(backend.repository),
                                            std::make_shared<GetBooksUseCase>(backend.repository),
                                            std::make_shared<GetTopReviewsForBookUseCase>(community));
}

// Keeps the order of the ids: {4, 5} gives "Review 4", then "Review 5".
QJsonArray reviewsJson(const QList<int> &ids)
{
    QJsonArray reviews;
    for (const int id : ids)
        reviews.append(QJsonObject{{"review_id", id}, {"book_title", QStringLiteral("Review %1").arg(id)}});
    return reviews;
}

// A delay holds the answer back so that a later request can overtake it.
HttpReply topReviewsReply(const QList<int> &ids, int delayMs = 0)
{
    HttpReply reply = HttpReply::json({{"success", true}, {"reviews", reviewsJson(ids)}});
    reply.delayMs = delayMs;
    return reply;
}

// Keeps the order of the list, so comparing the result checks the order of the reviews as well as
// which ones are there.
QList<int> reviewIdsOf(const QList<ReviewEntity> &reviews)
{
    QList<int> ids;
    for (const ReviewEntity &review : reviews)
        ids.append(review.reviewId);
    return ids;
}

// A successful answer around one listing; as with the reviews, the delay lets a test look at the
// state while the request is still open.
HttpReply detailReply(const QJsonObject &book, int delayMs = 0)
{
    HttpReply reply = HttpReply::json({{"success", true}, {"book", book}});
    reply.delayMs = delayMs;
    return reply;
}

} // namespace

// Each test builds a backend and a bloc of its own, so request counts start at zero and no state
// carries over from one test to the next.
class TestBookDetailBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- BookDetailBloc

    void detailLoadsTheListingThenTheSellersOthers()
    {
        BooksBackend backend;
        QJsonObject book = listingJson(7, "Oromay");
        // The seller id is what makes the bloc ask for other listings; listingJson leaves it out.
        book.insert("seller_id", 12);
        backend.service.on(kDetails, [book](const HttpRequest &) { return detailReply(book); });
        backend.service.reply(kBooks, {{"success", true}, {"books", listingsJson(20, 3)}});
        auto bloc = detailBloc(backend);

        bloc->add(BookDetailLoadRequested{7});
        // The event loop has not run since add, so the loading state has to be set within add
        // itself.
        QCOMPARE(bloc->state().status, BooksStatus::Loading);
        QTRY_COMPARE(bloc->state().status, BooksStatus::Success);
        QCOMPARE(bloc->state().book->title, QStringLiteral("Oromay"));
        // The others come from a second request, sent once the listing has named its seller, so
        // they need a wait of their own after the success.
        QTRY_COMPARE(bloc->state().relatedBooks.size(), 3);
        QVERIFY(!bloc->state().relatedLoading);
        // The open listing, 7, is excluded, so it cannot turn up among the seller's others. The
        // comparison covers the order of the parameters too.
        QCOMPARE(queryText(backend.service.last(kBooks)), QStringLiteral("seller_id=12&exclude_id=7&page=1&limit=8"));
    }

    void detailWithoutSellerAsksForNoOthers_data()
    {
        // Undefined stands for a listing without the key, 0 for one that carries a seller id of
        // zero; both must count as having no seller.
        QTest::addColumn<QJsonValue>("sellerId");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("zero") << QJsonValue(0);
    }
    void detailWithoutSellerAsksForNoOthers()
    {
        QFETCH(QJsonValue, sellerId);
        BooksBackend backend;
        QJsonObject book = listingJson(7);
        if (!sellerId.isUndefined())
            book.insert("seller_id", sellerId);
        backend.service.on(kDetails, [book](const HttpRequest &) { return detailReply(book); });
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{7});
        QTRY_COMPARE(bloc->state().status, BooksStatus::Success);
        // No other listings may be asked for: a short moment for a wrong request.
        QTest::qWait(50);
        QCOMPARE(backend.service.requestCount(kBooks), 0);
    }

    void failedOthersLeaveAnEmptyStrip()
    {
        BooksBackend backend;
        QJsonObject book = listingJson(7);
        book.insert("seller_id", 3);
        backend.service.on(kDetails, [book](const HttpRequest &) { return detailReply(book); });
        // Only the request for the others fails; the listing itself still gets a good answer.
        backend.service.reply(kBooks, {{"success", false}}, 500);
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{7});
        // The flag is also false before the others are asked for, so the request count is needed
        // to show that the failure has really been through.
        QTRY_VERIFY(backend.service.requestCount(kBooks) == 1 && !bloc->state().relatedLoading);
        QCOMPARE(bloc->state().status, BooksStatus::Success);
        QVERIFY(bloc->state().relatedBooks.isEmpty());
        // The failed strip must not put its error on a page whose listing loaded well.
        QVERIFY(!bloc->state().errorMessage);
    }

    void reloadKeepsTheListingAndClearsTheRest()
    {
        BooksBackend backend;
        QJsonObject book = listingJson(7);
        book.insert("seller_id", 3);
        int calls = 0;
        // The counter lets the first load answer without delay and later ones after 300 ms, which
        // keeps the reload in its loading state for a while.
        backend.service.on(kDetails,
                           [book, &calls](const HttpRequest &) { return detailReply(book, ++calls > 1 ? 300 : 0); });
        backend.service.reply(kBooks, {{"success", true}, {"books", listingsJson(20, 2)}});
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{7});
        // Waits for the strip rather than for the success, because the reload has to start from a
        // filled strip for the emptiness check below to mean anything.
        QTRY_COMPARE(bloc->state().relatedBooks.size(), 2);

        bloc->add(BookDetailLoadRequested{7});
        // These checks run before the event loop does, so they see the state add leaves behind:
        // loading, with the old listing kept and the strip emptied.
        QCOMPARE(bloc->state().status, BooksStatus::Loading);
        QVERIFY(bloc->state().book.has_value());
        QVERIFY(bloc->state().relatedBooks.isEmpty());
        QTRY_COMPARE(bloc->state().status, BooksStatus::Success);
    }

    void detailFailureKeepsTheMessage_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        // A refusal brings the service's own text, while a success without a book has none, so the
        // client supplies "Book not found".
        QTest::newRow("service message") << QJsonObject{{"success", false}, {"message", "Listing removed"}}
                                         << "Listing removed";
        QTest::newRow("no book") << QJsonObject{{"success", true}} << "Book not found";
    }
    void detailFailureKeepsTheMessage()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        BooksBackend backend;
        backend.service.reply(kDetails, reply);
        auto bloc = detailBloc(backend);
        // Id 0 is sent like any other: the text of the first row can only come from the service's
        // answer.
        bloc->add(BookDetailLoadRequested{0});
        QTRY_COMPARE(bloc->state().status, BooksStatus::Failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(message));
    }

    void anOlderLoadNeverOverwritesANewerOne()
    {
        BooksBackend backend;
        backend.service.on(kDetails, [](const HttpRequest &request) {
            // Load 1 answers after 400 ms and load 2 without delay, so the answers come back in
            // the reverse of the order asked.
            const int id = request.queryValue("id").toInt();
            return detailReply(listingJson(id), id == 1 ? 400 : 0);
        });
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{1});
        bloc->add(BookDetailLoadRequested{2});
        QTRY_COMPARE(bloc->state().status, BooksStatus::Success);
        QVERIFY(backend.service.waitForRequests(kDetails, 2));
        // Both answers must be out before the last check; with the first still on its way, the
        // check would pass without proving anything.
        QTRY_COMPARE(backend.service.answeredCount(kDetails), 2);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(bloc->state().book->bookId, 2);
    }

    void interestPassesThroughLoadingToItsMessage_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<InterestStatus>("expected");
        QTest::addColumn<QString>("message");
        // The confirmed answer has no message, so the expected text is the client's. The refused
        // one comes with status 400, and the message in its body must still reach the state.
        QTest::newRow("confirmed") << QJsonObject{{"success", true}} << 200 << InterestStatus::Success
                                   << "Interest expressed successfully! The seller will be notified.";
        QTest::newRow("refused") << QJsonObject{{"success", false}, {"message", "This is your own listing."}} << 400
                                 << InterestStatus::Failure << "This is your own listing.";
    }
    void interestPassesThroughLoadingToItsMessage()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, status);
        QFETCH(InterestStatus, expected);
        QFETCH(QString, message);
        BooksBackend backend;
        backend.service.reply(kInterest, reply, status);
        auto bloc = detailBloc(backend);
        QList<InterestStatus> seen;
        // Connected before the event is added, since the loading state is set within add and would
        // otherwise be missed.
        connect(bloc.get(), &StateHolder::stateChanged, this, [&] { seen.append(bloc->state().interestStatus); });

        bloc->add(BookDetailExpressInterestRequested{{5, "Hello", 300.0}});
        QTRY_COMPARE(bloc->state().interestStatus, expected);
        // The list holds an entry for each state change, so a repeated or extra change fails here
        // as well as a missing one.
        QCOMPARE(seen, (QList<InterestStatus>{InterestStatus::Loading, expected}));
        QCOMPARE(bloc->state().interestMessage, std::optional<QString>(message));
        // Interest has a status of its own; no listing was loaded, so the page's status has to
        // stay where it began.
        QCOMPARE(bloc->state().status, BooksStatus::Initial);
    }

    // ---- top reviews

    void topReviewsArriveAfterTheListing()
    {
        BooksBackend backend;
        QJsonObject book = listingJson(7, "Oromay");
        // The spaces around the name are there to be trimmed: the query below carries "Bealu
        // Girma" without them.
        book.insert("author_name", " Bealu Girma ");
        backend.service.on(kDetails, [book](const HttpRequest &) { return detailReply(book); });
        backend.service.on(kReviewsApi, [](const HttpRequest &) { return topReviewsReply({4, 5}); });
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{7});
        QTRY_COMPARE(reviewIdsOf(bloc->state().topReviews), (QList<int>{4, 5}));
        QVERIFY(!bloc->state().topReviewsLoading);
        QCOMPARE(bloc->state().status, BooksStatus::Success);
        QCOMPARE(queryText(backend.service.last(kReviewsApi)),
                 QStringLiteral("action=for_book&book_id=7&limit=3&title=Oromay&author=Bealu Girma"));
        // Showing them records a view of each for the reviewers.
        QVERIFY(backend.service.waitForRequests(kReviewViews));
    }

    void failedTopReviewsAreNoneWithoutAMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("reply");
        // A refusal can come as status 200 with success false or as a server error; both must end
        // in the same quiet empty list.
        QTest::newRow("refused") << 200 << QJsonObject{{"success", false}, {"message", "Reviews are off"}};
        QTest::newRow("server error") << 500 << QJsonObject{{"success", false}};
    }
    void failedTopReviewsAreNoneWithoutAMessage()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, reply);
        BooksBackend backend;
        backend.service.on(kDetails, [](const HttpRequest &) { return detailReply(listingJson(7)); });
        backend.service.reply(kReviewsApi, reply, status);
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{7});
        // The loading flag is false before the reviews are asked for too, so the answer is awaited
        // first and the flag only then.
        QTRY_COMPARE(backend.service.answeredCount(kReviewsApi), 1);
        QTRY_VERIFY(!bloc->state().topReviewsLoading);
        QVERIFY(bloc->state().topReviews.isEmpty());
        QCOMPARE(bloc->state().status, BooksStatus::Success);
        // The "Reviews are off" text of the first row must turn up in neither of the two message
        // fields.
        QVERIFY(!bloc->state().errorMessage);
        QVERIFY(!bloc->state().interestMessage);
    }

    void aReloadEmptiesTheTopReviews()
    {
        BooksBackend backend;
        int calls = 0;
        // The 300 ms on the second answer hold the reload at its listing stage, before any reviews
        // are asked for.
        backend.service.on(
            kDetails, [&calls](const HttpRequest &) { return detailReply(listingJson(7), ++calls > 1 ? 300 : 0); });
        backend.service.on(kReviewsApi, [](const HttpRequest &) { return topReviewsReply({4}); });
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{7});
        QTRY_COMPARE(bloc->state().topReviews.size(), 1);
        bloc->add(BookDetailLoadRequested{7});
        QCOMPARE(bloc->state().status, BooksStatus::Loading);
        QVERIFY(bloc->state().topReviews.isEmpty());
        // Reviews are asked for once the listing is in, so their flag stays off while the listing
        // is still loading.
        QVERIFY(!bloc->state().topReviewsLoading);
        QTRY_COMPARE(bloc->state().topReviews.size(), 1);
    }

    void anOlderLoadsTopReviewsAreDropped()
    {
        BooksBackend backend;
        backend.service.on(kDetails, [](const HttpRequest &request) {
            return detailReply(listingJson(request.queryValue("id").toInt()));
        });
        // The first listing's reviews come late, after the second load began.
        backend.service.on(kReviewsApi, [](const HttpRequest &request) {
            // Book 1 gets review 11 after 400 ms and book 2 gets review 22 without delay, so the
            // id alone tells whose reviews are in the state.
            const int bookId = request.queryValue("book_id").toInt();
            return bookId == 1 ? topReviewsReply({11}, 400) : topReviewsReply({22});
        });
        auto bloc = detailBloc(backend);
        bloc->add(BookDetailLoadRequested{1});
        // The second load may start only when the first one's reviews request is out. Started
        // earlier, it could stop that request from being sent, and the count of two answers below
        // would never be reached.
        QVERIFY(backend.service.waitForRequests(kReviewsApi, 1));
        bloc->add(BookDetailLoadRequested{2});
        QTRY_COMPARE(reviewIdsOf(bloc->state().topReviews), QList<int>{22});
        QTRY_COMPARE(backend.service.answeredCount(kReviewsApi), 2);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(reviewIdsOf(bloc->state().topReviews), QList<int>{22});
        QCOMPARE(bloc->state().book->bookId, 2);
    }

    void closedBlocStaysQuiet()
    {
        BooksBackend backend;
        backend.service.on(kDetails, [](const HttpRequest &) { return detailReply(listingJson(1), 100); });
        auto bloc = detailBloc(backend);
        // Attached before add, so that the change to loading is counted.
        QSignalSpy spy(bloc.get(), &StateHolder::stateChanged);
        bloc->add(BookDetailLoadRequested{1});
        bloc->close();
        // Watches the bloc's lifetime without prolonging it, once the test's own pointer is reset.
        std::weak_ptr<BookDetailBloc> weak = bloc;
        bloc.reset();
        QVERIFY(!weak.expired()); // the request keeps it alive until it answers
        // Waiting for the bloc to go also makes sure that the answer has been handled before the
        // signals are counted.
        QTRY_VERIFY(weak.expired());
        // The single signal is the change to loading; the answer that arrives after close must add
        // none.
        QCOMPARE(spy.count(), 1);
    }
};

// The moc file is included below because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same translation unit.
KIRU_TEST_GUILESS_MAIN(TestBookDetailBloc)
#include "tst_book_detail_bloc.moc"
