/*
 * Tests the lottery feed, ticket booking, community lists and book donations from JSON reply to
 * bloc state. Parsing tests call the repository directly, while the others send events to a bloc
 * and wait for its state, using a StateRecorder where a passing state must be seen. The lottery
 * needs care because draws, tickets and bookings share one path: a feed load makes two requests,
 * draws and then tickets, and several checks count on that order.
 */
#include <QJsonArray>
#include <QtTest>

#include "community_backend.h"
#include "features/community/domain/usecases/buy_lottery_ticket_use_case.h"
#include "features/community/domain/usecases/get_community_list_use_case.h"
#include "features/community/domain/usecases/get_lottery_feed_use_case.h"
#include "features/community/domain/usecases/submit_donate_books_use_case.h"
#include "features/community/presentation/states/community_lists_bloc.h"
#include "features/community/presentation/states/donate_form_bloc.h"
#include "features/community/presentation/states/lottery_bloc.h"
#include "support/result_outcome.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kLotteryApi = QStringLiteral("/api/lottery-api.php");
const QString kListsApi = QStringLiteral("/api/community-lists.php");
const QString kDonateApi = QStringLiteral("/api/donate-books-api.php");

// The three factories hand the inherited repository to their use cases, so one community
// repository serves lottery, lists and donations alike.
struct ListsBackend : CommunityBackend {
    std::shared_ptr<LotteryBloc> lotteryBloc() const
    {
        return std::make_shared<LotteryBloc>(std::make_shared<GetLotteryFeedUseCase>(repository),
                                             std::make_shared<BuyLotteryTicketUseCase>(repository));
    }
    std::shared_ptr<CommunityListsBloc> listsBloc() const
    {
        return std::make_shared<CommunityListsBloc>(std::make_shared<GetCommunityListUseCase>(repository));
    }
    std::shared_ptr<DonateFormBloc> donateBloc() const
    {
        return std::make_shared<DonateFormBloc>(std::make_shared<SubmitDonateBooksUseCase>(repository));
    }

    // The draws reply for GET without an action, `tickets` (with its status)
    // for my_tickets, and `booking` for a POST.
    void serveLottery(QJsonObject draws, QJsonObject tickets, int ticketsStatus = 200, QJsonObject booking = {})
    {
        // The handler captures the replies by value because it runs after serveLottery has
        // returned. The method is checked before the action, so a POST gets the booking reply
        // whatever its query says.
        service.on(kLotteryApi, [=](const HttpRequest &request) {
            if (request.method == "POST")
                return HttpReply::json(booking);
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("my_tickets"))
                return HttpReply::json(tickets, ticketsStatus);
            return HttpReply::json(draws);
        });
    }
};

// Sets six fields and leaves the remaining texts empty; donationIsSentWhole relies on that split.
DonateBookParams sampleDonation()
{
    DonateBookParams params;
    params.donorName = QStringLiteral("Selam Tesfaye");
    params.donorEmail = QStringLiteral("selam@example.com");
    params.donorPhone = QStringLiteral("0911234567");
    params.donorCity = QStringLiteral("Adama");
    params.numberOfBooks = 4;
    params.bookCondition = QStringLiteral("Good");
    return params;
}

} // namespace

// Each test creates its own ListsBackend, so replies and request counts do not carry over from one
// test to the next.
class TestLotteryListsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- lottery

    void drawReading()
    {
        ListsBackend backend;
        backend.serveLottery(
            communityJson("{'success':true,'items':[{'draw_id':'7'},"
                          "{'draw_id':8,'draw_name':'','prize_book_title':'Oromay','status':' Completed ',"
                          "'is_free':'1','ticket_price':50,'winner_name':'  '},"
                          "{'draw_id':9,'status':'closed','prize_title':12,'draw_date':'2025-03-05'}],"
                          "'draws':[{'draw_id':1}]}"),
            communityJson("{'success':true,'tickets':[{'ticket_number':1042,'amount_paid':'0'}]}"));
        const std::optional<LotteryFeedResult> feed = valueOf(runTask(backend.repository->getLotteryFeed()));
        QVERIFY(feed);
        // The three rows come from 'items'; the row under 'draws' is not added when 'items' is a
        // list.
        QCOMPARE(feed->draws.size(), 3);
        const LotteryDrawEntity &plain = feed->draws.at(0);
        QCOMPARE(plain.drawId, 7);
        // A missing name or prize gets a default text, unlike the present but empty name of the
        // next draw.
        QCOMPARE(plain.drawName, QStringLiteral("Draw"));
        QCOMPARE(plain.prizeTitle, QStringLiteral("Book"));
        QVERIFY(plain.isFree); // no price
        QCOMPARE(plain.statusLabel(), QString());
        const LotteryDrawEntity &completed = feed->draws.at(1);
        QCOMPARE(completed.drawName, QString()); // a present empty name stays empty
        QCOMPARE(completed.prizeTitle, QStringLiteral("Oromay"));
        // The status was sent as ' Completed ', so surrounding blanks and letter case must not
        // matter.
        QVERIFY(completed.isDrawn());
        QCOMPARE(completed.statusLabel(), QStringLiteral("Winner drawn"));
        QVERIFY(!completed.isFree); // the text "1" is no flag, and the price is 50
        // A winner name made of blanks counts as no winner, even though the draw is completed.
        QVERIFY(!completed.hasWinner());
        const LotteryDrawEntity &closed = feed->draws.at(2);
        // A status outside the known ones is shown as it was sent and matches none of the open,
        // upcoming or drawn checks.
        QCOMPARE(closed.statusLabel(), QStringLiteral("closed"));
        QVERIFY(!closed.isOpen() && !closed.isUpcoming() && !closed.isDrawn());
        // The prize came as the number 12 under 'prize_title', while the draw before it used
        // 'prize_book_title'; both keys are read, and a number becomes text.
        QCOMPARE(closed.prizeTitle, QStringLiteral("12"));
        // This row has no end date of its own, so 'draw_date' supplies it.
        QCOMPARE(closed.endDate, QStringLiteral("2025-03-05"));
        QCOMPARE(feed->tickets.tickets.size(), 1);
        QCOMPARE(feed->tickets.tickets.at(0).ticketNumber, QStringLiteral("1042"));
        // A ticket without a prize title stays empty; the "Book" default applies to draws.
        QCOMPARE(feed->tickets.tickets.at(0).prizeTitle, QString());
    }

    // 'items' is present but is an object, not a list. Its presence still rules out 'draws', so
    // the result is an empty feed and not the draw with id 2.
    void itemsThatIsNoListHidesDraws()
    {
        ListsBackend backend;
        backend.serveLottery(communityJson("{'success':true,'items':{'draw_id':1},'draws':[{'draw_id':2}]}"),
                             communityJson("{'success':true,'items':[]}"));
        const std::optional<LotteryFeedResult> feed = valueOf(runTask(backend.repository->getLotteryFeed()));
        QVERIFY(feed);
        QVERIFY(feed->draws.isEmpty());
    }

    // In the error column a null text means that no error is expected, and "*" stands for some
    // non-empty error whose wording is left open.
    void refusedTickets_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("needsLogin");
        QTest::addColumn<QString>("error");
        // A refusal that asks for a login sets needsLogin and carries no error, so a page can
        // offer signing in instead of showing a failure.
        QTest::newRow("Unauthorized") << "{'success':false,'message':'Unauthorized'}" << 200 << true << QString();
        QTest::newRow("Please Login again")
            << "{'success':false,'message':'Please Login again'}" << 200 << true << QString();
        // "LOG IN" in two words is not taken as a login request, so the text is passed on as an
        // ordinary error.
        QTest::newRow("Please LOG IN is an error")
            << "{'success':false,'message':'Please LOG IN'}" << 200 << false << QStringLiteral("Please LOG IN");
        // Here the status decides: 'Nope' says nothing of a login, but 401 is enough.
        QTest::newRow("401 whatever the text") << "{'message':'Nope'}" << 401 << true << QString();
        QTest::newRow("other refusal") << "{'success':false}" << 200 << false << QStringLiteral("Request failed");
        QTest::newRow("server error") << "{}" << 503 << false << QString("*");
    }
    // Draws succeed in each row, so the outcome varies with the tickets reply and its status
    // alone.
    void refusedTickets()
    {
        QFETCH(QString, reply);
        QFETCH(int, status);
        QFETCH(bool, needsLogin);
        QFETCH(QString, error);
        ListsBackend backend;
        // The bytes from toUtf8() live until the end of this statement, which is long enough for
        // communityJson to parse them.
        backend.serveLottery(communityJson("{'success':true,'draws':[{'draw_id':3,'status':'active'}]}"),
                             communityJson(reply.toUtf8().constData()), status);
        const std::optional<LotteryFeedResult> feed = valueOf(runTask(backend.repository->getLotteryFeed()));
        QVERIFY(feed);
        QCOMPARE(feed->draws.size(), 1); // the tickets never fail the feed
        QCOMPARE(feed->tickets.needsLogin, needsLogin);
        QVERIFY(feed->tickets.tickets.isEmpty());
        // A null expected text is turned into nullopt below, so those rows demand that the error
        // be absent, not merely empty.
        if (error == QLatin1String("*"))
            QVERIFY(feed->tickets.error && !feed->tickets.error->isEmpty());
        else
            QCOMPARE(feed->tickets.error, error.isNull() ? std::nullopt : std::optional<QString>(error));
    }

    void refusedDrawsFailTheFeedWithoutAskingForTickets()
    {
        ListsBackend backend;
        // The number 1 is not the JSON value true, so the draws count as refused and their message
        // becomes the failure.
        backend.serveLottery(communityJson("{'success':1,'message':'Lottery closed'}"),
                             communityJson("{'success':true}"));
        QCOMPARE(failureOf(runTask(backend.repository->getLotteryFeed())), QStringLiteral("Lottery closed"));
        // A single request shows that the tickets were not fetched once the draws had failed.
        QCOMPARE(backend.service.requestCount(kLotteryApi), 1);
    }

    // The rows set the order of preference after a booking: the ticket number beats the reply's
    // message, the message beats the fixed "Ticket booked", and a refusal shows its 'error' text.
    void bookingTexts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("ticket number") << "{'success':true,'ticket_number':1042,'message':'Done'}"
                                       << QStringLiteral("Ticket 1042");
        QTest::newRow("no number, no text") << "{'success':true}" << QStringLiteral("Ticket booked");
        QTest::newRow("reply message") << "{'success':true,'message':'See you at the draw'}"
                                       << QStringLiteral("See you at the draw");
        QTest::newRow("refused") << "{'success':false,'error':'Already entered'}" << QStringLiteral("Already entered");
    }
    void bookingTexts()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        ListsBackend backend;
        backend.serveLottery(communityJson("{'success':true,'draws':[{'draw_id':3,'status':'active'}]}"),
                             communityJson("{'success':true}"), 200, communityJson(reply.toUtf8().constData()));
        auto bloc = backend.lotteryBloc();
        bloc->add(LotteryLoadRequested{});
        QTRY_COMPARE(bloc->state().status, LotteryStatus::success);
        // The recorder starts after the first load has finished, so its first state belongs to the
        // booking and must show the loading flag.
        StateRecorder recorder(*bloc);
        bloc->add(LotteryBuyTicketRequested{3});
        // The message arrives with the answer; a reload that follows clears it.
        const auto told = [&] {
            for (const LotteryState &s : recorder.states) {
                if (s.actionMessage)
                    return s.actionMessage;
            }
            // The empty optional is spelled out because a lambda with a deduced return type needs
            // the same type from each return; a bare nullopt would not compile.
            return std::optional<QString>();
        };
        QTRY_COMPARE(told(), std::optional<QString>(message));
        QVERIFY(recorder.states.first().isActionLoading);
        QTRY_VERIFY(!bloc->state().isActionLoading);
        // The load made requests 0 (draws) and 1 (tickets), so the booking is the one at index 2.
        const HttpRequest post = backend.service.requestsTo(kLotteryApi).at(2);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.json(), communityJson("{'draw_id':3}"));
        // The word true appears just in the accepted replies. Those end at 2 + 1 + 2 = 5 requests:
        // load, booking and reload. A refusal stops at 2 + 1 = 3.
        const bool booked = reply.contains(QLatin1String("true"));
        // A booked ticket reloads the feed (draws and tickets); a refusal does not.
        QTRY_COMPARE(backend.service.requestCount(kLotteryApi), booked ? 5 : 3);
        if (booked)
            QTRY_COMPARE(bloc->state().status, LotteryStatus::success);
    }

    void failedReloadKeepsDrawsAndTickets()
    {
        ListsBackend backend;
        backend.serveLottery(communityJson("{'success':true,'draws':[{'draw_id':3}]}"),
                             communityJson("{'success':true,'tickets':[{'ticket_number':'9'}]}"));
        auto bloc = backend.lotteryBloc();
        bloc->add(LotteryLoadRequested{});
        QTRY_COMPARE(bloc->state().status, LotteryStatus::success);
        // From here the lottery path answers with this refusal, so the refresh already fails on
        // the draws. The draw and ticket from the first load must survive beside the error
        // message.
        backend.service.reply(kLotteryApi, communityJson("{'success':false,'message':'Down for a moment'}"));
        bloc->add(LotteryRefreshRequested{});
        QTRY_COMPARE(bloc->state().status, LotteryStatus::failure);
        QCOMPARE(bloc->state().errorMessage, QStringLiteral("Down for a moment"));
        QCOMPARE(bloc->state().draws.size(), 1);
        QCOMPARE(bloc->state().tickets.tickets.size(), 1);
    }

    // ---- community lists

    void sellerRows()
    {
        // The lists are read here through the shared community repository, and count, price and
        // rank may each arrive as text, as with '1250', '150' and '3'.
        ListsBackend backend;
        backend.service.reply(
            kListsApi,
            communityJson("{'success':true,'message':'Top sellers','totals':{'sellers':'12','books':1250},"
                          "'items':[{'id':0,'user_id':12,'title':'Abebe','book_count':'1250','min_price':'150',"
                          "'max_price':300.5,'rank':'3','author_badge':'bookstore','is_verified_bookstore':'1',"
                          "'image_url':'  '},{'user_id':12,'subtitle':'Some details'},'skip me']}"));
        const std::optional<CommunityListFeedEntity> feed =
            valueOf(runTask(backend.repository->getCommunityList(QStringLiteral("bulk_sellers"))));
        QVERIFY(feed);
        QCOMPARE(backend.service.last(kListsApi).queryValue(QStringLiteral("type")), QStringLiteral("bulk_sellers"));
        // The bare text at the end of 'items' is left out, so two of the three entries remain.
        QCOMPARE(feed->items.size(), 2);
        QCOMPARE(feed->message, QStringLiteral("Top sellers"));
        QCOMPARE(feed->totalSellers, 12);
        QCOMPARE(feed->totalBooks, 1250);
        const CommunityListItemEntity &first = feed->items.at(0);
        QCOMPARE(first.id, 0);
        QCOMPARE(first.userId, 12);
        QCOMPARE(first.bookCount, 1250);
        QCOMPARE(first.minPrice, 150.0);
        QCOMPARE(first.maxPrice, 300.5);
        QCOMPARE(first.rank, 3);
        // The badge arrives as 'author_badge' and is exposed as verificationBadge.
        QCOMPARE(first.verificationBadge, QStringLiteral("bookstore"));
        // The text '1' counts as true for this flag, whereas a draw's 'is_free' of '1' does not.
        QVERIFY(first.isVerifiedBookstore);
        QCOMPARE(first.imageUrl, std::nullopt);
        QCOMPARE(feed->items.at(1).bookDetails, QStringLiteral("Some details")); // subtitle stands in
    }

    void listsStateKeepsMessageAndTotals()
    {
        ListsBackend backend;
        backend.service.reply(kListsApi, communityJson("{'success':true,'message':'Hello','totals':{'sellers':2},"
                                                       "'items':[{'id':1},{'id':2}]}"));
        auto bloc = backend.listsBloc();
        bloc->add(CommunityListsLoadRequested{QString()}); // no list type: nothing happens
        QCOMPARE(bloc->state().status, CommunityListsStatus::initial);
        bloc->add(CommunityListsLoadRequested{QStringLiteral("bulk_sellers")});
        QTRY_COMPARE(bloc->state().status, CommunityListsStatus::success);
        QCOMPARE(bloc->state().totalSellers, 2);
        QCOMPARE(bloc->state().totalBooks, std::nullopt);
        // The totals are a text and the message is missing, so neither may overwrite what the
        // first load stored.
        backend.service.reply(kListsApi, communityJson("{'success':true,'totals':'none','items':[{'id':3}]}"));
        bloc->add(CommunityListsRefreshRequested{QStringLiteral("bulk_sellers")});
        // The count falling from 2 to 1 marks the new reply; the status was already success and
        // could not tell the two apart.
        QTRY_COMPARE(bloc->state().items.size(), 1);
        QCOMPARE(bloc->state().message, QStringLiteral("Hello"));
        QCOMPARE(bloc->state().totalSellers, 2);
        // With no message in the refusal, the state gets the fixed "Request failed" text and the
        // last loaded row stays.
        backend.service.reply(kListsApi, communityJson("{'success':false}"));
        bloc->add(CommunityListsRefreshRequested{QStringLiteral("bulk_sellers")});
        QTRY_COMPARE(bloc->state().status, CommunityListsStatus::failure);
        QCOMPARE(bloc->state().errorMessage, QStringLiteral("Request failed"));
        QCOMPARE(bloc->state().items.size(), 1);
    }

    // ---- donations

    void donationIsSentWhole()
    {
        ListsBackend backend;
        backend.service.reply(kDonateApi, communityJson("{'success':true}"));
        auto bloc = backend.donateBloc();
        // Recording begins before the event is sent, so that the short submitting state is caught
        // ahead of success.
        StateRecorder recorder(*bloc);
        bloc->add(DonateFormSubmitRequested{sampleDonation()});
        QTRY_COMPARE(bloc->state().status, DonateFormStatus::success);
        QCOMPARE(recorder.states.first().status, DonateFormStatus::submitting);
        const QJsonObject body = backend.service.last(kDonateApi).json();
        QCOMPARE(body.value(QStringLiteral("number_of_books")), QJsonValue(4));
        QCOMPARE(body.value(QStringLiteral("donor_city")), QJsonValue(QStringLiteral("Adama")));
        // Empty texts are sent as empty texts, never left out.
        for (const char *key : {"donor_address", "book_details", "preferred_pickup_date", "notes"})
            QCOMPARE(body.value(QLatin1String(key)), QJsonValue(QString()));
        // Ten keys are the six that sampleDonation fills plus the four empty texts, so a field
        // added to or dropped from the body fails here.
        QCOMPARE(body.size(), 10);
    }

    void refusedDonation_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("service message") << "{'success':false,'message':'Please donate at least 3 books.'}"
                                         << QStringLiteral("Please donate at least 3 books.");
        // The text 'true' is not the JSON value true, so this is a refusal, and without a message
        // the fixed text is used.
        QTest::newRow("fallback") << "{'success':'true'}" << QStringLiteral("Failed to submit donation");
    }
    void refusedDonation()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        ListsBackend backend;
        // The reply has status 400, so the first row also shows that the service's message is read
        // from the body of an error reply.
        backend.service.reply(kDonateApi, communityJson(reply.toUtf8().constData()), 400);
        auto bloc = backend.donateBloc();
        bloc->add(DonateFormSubmitRequested{sampleDonation()});
        QTRY_COMPARE(bloc->state().status, DonateFormStatus::failure);
        QCOMPARE(bloc->state().errorMessage, message);
    }
};

KIRU_TEST_MAIN(TestLotteryListsData)
#include "tst_lottery_lists_data.moc"
