/*
 * Checks how lottery replies become a feed of draws and tickets, and how booking a ticket moves
 * the bloc through its states. Draws, tickets and bookings share one path, so a single handler
 * tells them apart by method and action. Repository tests run one task and unpack it with valueOf
 * or failureOf; bloc tests add events and poll with the QTRY macros, because the answers arrive
 * through the event loop. The feed asks for draws first and then for tickets: refused draws fail
 * it, while refused tickets are only noted inside it.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/community/programme_backend.h"
#include "features/lottery/data/datasources/lottery_remote_data_source.h"
#include "features/lottery/data/repositories/lottery_repository_impl.h"
#include "features/lottery/domain/usecases/buy_lottery_ticket_use_case.h"
#include "features/lottery/domain/usecases/get_lottery_feed_use_case.h"
#include "features/lottery/presentation/states/lottery_bloc.h"
#include "support/result_outcome.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kLotteryApi = QStringLiteral("/api/lottery-api.php");

// Tests build their own instance, so request counts start from zero and can be compared with exact
// numbers.
struct LotteryBackend : ProgrammeBackend<LotteryRemoteDataSourceImpl, LotteryRepositoryImpl> {
    // Both use cases share the backend's repository, so a booking and the reload after it reach
    // the same service and are counted together.
    std::shared_ptr<LotteryBloc> lotteryBloc() const
    {
        return std::make_shared<LotteryBloc>(std::make_shared<GetLotteryFeedUseCase>(repository),
                                             std::make_shared<BuyLotteryTicketUseCase>(repository));
    }
    // The draws reply for GET without an action, `tickets` (with its status)
    // for my_tickets, and `booking` for a POST.
    void serveLottery(QJsonObject draws, QJsonObject tickets, int ticketsStatus = 200, QJsonObject booking = {})
    {
        // The replies are captured by value because the handler runs long after serveLottery has
        // returned. POST is tested first, and a GET with any action other than my_tickets gets the
        // draws.
        service.on(kLotteryApi, [=](const HttpRequest &request) {
            if (request.method == "POST")
                return HttpReply::json(booking);
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("my_tickets"))
                return HttpReply::json(tickets, ticketsStatus);
            return HttpReply::json(draws);
        });
    }
};

} // namespace

class TestLotteryData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawReading()
    {
        LotteryBackend backend;
        // The three draws cover missing fields, blank or oddly typed fields, and an unknown
        // status. The extra draws key must be ignored because items is present, hence 3 draws and
        // not 1 or 4.
        backend.serveLottery(
            communityJson("{'success':true,'items':[{'draw_id':'7'},"
                          "{'draw_id':8,'draw_name':'','prize_book_title':'Oromay','status':' Completed ',"
                          "'is_free':'1','ticket_price':50,'winner_name':'  '},"
                          "{'draw_id':9,'status':'closed','prize_title':12,'draw_date':'2025-03-05'}],"
                          "'draws':[{'draw_id':1}]}"),
            communityJson("{'success':true,'tickets':[{'ticket_number':1042,'amount_paid':'0'}]}"));
        const std::optional<LotteryFeedResult> feed = valueOf(runTask(backend.repository->getLotteryFeed()));
        QVERIFY(feed);
        QCOMPARE(feed->draws.size(), 3);
        const LotteryDrawEntity &plain = feed->draws.at(0);
        QCOMPARE(plain.drawId, 7);
        // Absent keys take the defaults "Draw" and "Book", in contrast to the empty name of the
        // next draw.
        QCOMPARE(plain.drawName, QStringLiteral("Draw"));
        QCOMPARE(plain.prizeTitle, QStringLiteral("Book"));
        QVERIFY(plain.isFree); // no price
        QCOMPARE(plain.statusLabel(), QString());
        const LotteryDrawEntity &completed = feed->draws.at(1);
        QCOMPARE(completed.drawName, QString()); // a present empty name stays empty
        QCOMPARE(completed.prizeTitle, QStringLiteral("Oromay"));
        // The status came as " Completed ", so neither the spaces nor the capital letter keep it
        // from being recognised.
        QVERIFY(completed.isDrawn());
        QCOMPARE(completed.statusLabel(), QStringLiteral("Winner drawn"));
        QVERIFY(!completed.isFree); // the text "1" is no flag, and the price is 50
        // A winner name made only of spaces counts as no winner.
        QVERIFY(!completed.hasWinner());
        const LotteryDrawEntity &closed = feed->draws.at(2);
        // An unknown status is shown as it came and matches none of the three states checked
        // below.
        QCOMPARE(closed.statusLabel(), QStringLiteral("closed"));
        QVERIFY(!closed.isOpen() && !closed.isUpcoming() && !closed.isDrawn());
        // The number 12 in prize_title becomes text, and prize_title fills the same field as
        // prize_book_title did in the second draw.
        QCOMPARE(closed.prizeTitle, QStringLiteral("12"));
        QCOMPARE(closed.endDate, QStringLiteral("2025-03-05"));
        QCOMPARE(feed->tickets.tickets.size(), 1);
        QCOMPARE(feed->tickets.tickets.at(0).ticketNumber, QStringLiteral("1042"));
        // A ticket without a prize title keeps it empty; the "Book" default belongs to draws.
        QCOMPARE(feed->tickets.tickets.at(0).prizeTitle, QString());
    }

    // The presence of items decides which key is read, not its type. An object there gives an
    // empty feed that still succeeds, and draws is not tried.
    void itemsThatIsNoListHidesDraws()
    {
        LotteryBackend backend;
        backend.serveLottery(communityJson("{'success':true,'items':{'draw_id':1},'draws':[{'draw_id':2}]}"),
                             communityJson("{'success':true,'items':[]}"));
        const std::optional<LotteryFeedResult> feed = valueOf(runTask(backend.repository->getLotteryFeed()));
        QVERIFY(feed);
        QVERIFY(feed->draws.isEmpty());
    }

    void refusedTickets_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("needsLogin");
        QTest::addColumn<QString>("error");
        // In the error column a null string means that no error is expected, and "*" means any
        // text that is not empty.
        QTest::newRow("Unauthorized") << "{'success':false,'message':'Unauthorized'}" << 200 << true << QString();
        QTest::newRow("Please Login again")
            << "{'success':false,'message':'Please Login again'}" << 200 << true << QString();
        QTest::newRow("Please LOG IN is an error")
            << "{'success':false,'message':'Please LOG IN'}" << 200 << false << QStringLiteral("Please LOG IN");
        QTest::newRow("401 whatever the text") << "{'message':'Nope'}" << 401 << true << QString();
        // With no message in the reply, a fixed text stands in, so the error is never blank.
        QTest::newRow("other refusal") << "{'success':false}" << 200 << false << QStringLiteral("Request failed");
        QTest::newRow("server error") << "{}" << 503 << false << QString("*");
    }
    void refusedTickets()
    {
        QFETCH(QString, reply);
        QFETCH(int, status);
        QFETCH(bool, needsLogin);
        QFETCH(QString, error);
        LotteryBackend backend;
        // The draws stay valid in each row, so whatever differs in the feed comes from the tickets
        // reply alone.
        backend.serveLottery(communityJson("{'success':true,'draws':[{'draw_id':3,'status':'active'}]}"),
                             communityJson(reply.toUtf8().constData()), status);
        const std::optional<LotteryFeedResult> feed = valueOf(runTask(backend.repository->getLotteryFeed()));
        QVERIFY(feed);
        QCOMPARE(feed->draws.size(), 1); // the tickets never fail the feed
        QCOMPARE(feed->tickets.needsLogin, needsLogin);
        QVERIFY(feed->tickets.tickets.isEmpty());
        if (error == QLatin1String("*"))
            QVERIFY(feed->tickets.error && !feed->tickets.error->isEmpty());
        else
            QCOMPARE(feed->tickets.error, error.isNull() ? std::nullopt : std::optional<QString>(error));
    }

    void refusedDrawsFailTheFeedWithoutAskingForTickets()
    {
        LotteryBackend backend;
        // The number 1 is not the boolean true, so this reply counts as a refusal and its message
        // becomes the failure text.
        backend.serveLottery(communityJson("{'success':1,'message':'Lottery closed'}"),
                             communityJson("{'success':true}"));
        QCOMPARE(failureOf(runTask(backend.repository->getLotteryFeed())), QStringLiteral("Lottery closed"));
        // The one request is the draws request; a count of 2 would mean that tickets were asked
        // for after the refusal.
        QCOMPARE(backend.service.requestCount(kLotteryApi), 1);
    }

    void bookingTexts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        // The reply has both a number and a message, and the number wins: the text is "Ticket
        // 1042" and not "Done".
        QTest::newRow("ticket number") << "{'success':true,'ticket_number':1042,'message':'Done'}"
                                       << QStringLiteral("Ticket 1042");
        QTest::newRow("no number, no text") << "{'success':true}" << QStringLiteral("Ticket booked");
        QTest::newRow("reply message") << "{'success':true,'message':'See you at the draw'}"
                                       << QStringLiteral("See you at the draw");
        // The refusal carries its text under error, not message, and it still has to reach the
        // user.
        QTest::newRow("refused") << "{'success':false,'error':'Already entered'}" << QStringLiteral("Already entered");
    }
    void bookingTexts()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        LotteryBackend backend;
        backend.serveLottery(communityJson("{'success':true,'draws':[{'draw_id':3,'status':'active'}]}"),
                             communityJson("{'success':true}"), 200, communityJson(reply.toUtf8().constData()));
        auto bloc = backend.lotteryBloc();
        bloc->add(LotteryLoadRequested{});
        // The load has to finish before the purchase, as the request positions and counts below
        // build on its two requests.
        QTRY_COMPARE(bloc->state().status, LotteryStatus::success);
        // Attached only after the load, so the first recorded state belongs to the purchase and
        // can be checked for the loading flag.
        StateRecorder recorder(*bloc);
        bloc->add(LotteryBuyTicketRequested{3});
        // The message arrives with the answer; a reload that follows clears it.
        const auto told = [&] {
            for (const LotteryState &s : recorder.states) {
                if (s.actionMessage)
                    return s.actionMessage;
            }
            // The lambda's return type is deduced, so this return has to spell out the same
            // optional type as the one in the loop.
            return std::optional<QString>();
        };
        QTRY_COMPARE(told(), std::optional<QString>(message));
        QVERIFY(recorder.states.first().isActionLoading);
        QTRY_VERIFY(!bloc->state().isActionLoading);
        // Requests 0 and 1 are the draws and tickets of the first load, which makes the booking
        // number 2.
        const HttpRequest post = backend.service.requestsTo(kLotteryApi).at(2);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.json(), communityJson("{'draw_id':3}"));
        // Derived from the reply text, so "true" must not appear in a row that stands for a
        // refusal.
        const bool booked = reply.contains(QLatin1String("true"));
        // A booked ticket reloads the feed (draws and tickets); a refusal does not.
        QTRY_COMPARE(backend.service.requestCount(kLotteryApi), booked ? 5 : 3);
        if (booked)
            QTRY_COMPARE(bloc->state().status, LotteryStatus::success);
    }

    void failedReloadKeepsDrawsAndTickets()
    {
        LotteryBackend backend;
        backend.serveLottery(communityJson("{'success':true,'draws':[{'draw_id':3}]}"),
                             communityJson("{'success':true,'tickets':[{'ticket_number':'9'}]}"));
        auto bloc = backend.lotteryBloc();
        bloc->add(LotteryLoadRequested{});
        QTRY_COMPARE(bloc->state().status, LotteryStatus::success);
        // Replaces the handler for the whole path, so the refresh is already refused at its draws
        // request.
        backend.service.reply(kLotteryApi, communityJson("{'success':false,'message':'Down for a moment'}"));
        bloc->add(LotteryRefreshRequested{});
        QTRY_COMPARE(bloc->state().status, LotteryStatus::failure);
        QCOMPARE(bloc->state().errorMessage, QStringLiteral("Down for a moment"));
        // The draw and the ticket come from the first load: a failed refresh sets the error beside
        // them and does not clear them.
        QCOMPARE(bloc->state().draws.size(), 1);
        QCOMPARE(bloc->state().tickets.tickets.size(), 1);
    }
};

KIRU_TEST_MAIN(TestLotteryData)
#include "tst_lottery_data.moc"
