/*
 * Runs the auctions data source, repository, use cases and bloc against a fake web service that
 * answers with prepared JSON. One test reads the repository directly to see which price wins when
 * fields are missing or unusable. The other loads the list through the bloc, places a bid, and
 * checks the message shown, the request sent and how often the list is read.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/auctions/data/datasources/auctions_remote_data_source.h"
#include "features/auctions/data/repositories/auctions_repository_impl.h"
#include "features/auctions/domain/usecases/get_auctions_use_case.h"
#include "features/auctions/domain/usecases/place_bid_use_case.h"
#include "features/auctions/presentation/states/auctions_bloc.h"
#include "features/community/programme_backend.h"
#include "support/result_outcome.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kTendersApi = QStringLiteral("/api/tenders-api.php");

struct AuctionsBackend : ProgrammeBackend<AuctionsRemoteDataSourceImpl, AuctionsRepositoryImpl> {
    // Both use cases share the backend's one repository, so loading and bidding reach the same
    // fake service.
    std::shared_ptr<AuctionsBloc> auctionsBloc() const
    {
        return std::make_shared<AuctionsBloc>(std::make_shared<GetAuctionsUseCase>(repository),
                                              std::make_shared<PlaceBidUseCase>(repository));
    }
};

} // namespace

class TestAuctionsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void auctionPricesFallBack_data()
    {
        QTest::addColumn<QString>("tender");
        QTest::addColumn<double>("highest");
        // Optional, so that a missing starting price stays distinct from a price of 0.
        QTest::addColumn<std::optional<double>>("starting");
        // The text '250' is read as a number and, with no bid field present, also serves as the
        // highest bid.
        QTest::newRow("starting price as text only") << "{'starting_price':'250'}" << 250.0 << std::optional(250.0);
        QTest::newRow("no prices") << "{}" << 0.0 << std::optional<double>();
        // 'x' is not a number, so it is passed over and 900 is taken before the starting price of
        // 100 is considered.
        QTest::newRow("current highest") << "{'highest_bid':'x','current_highest_bid':900,'starting_price':100}"
                                         << 900.0 << std::optional(100.0);
    }
    void auctionPricesFallBack()
    {
        QFETCH(QString, tender);
        QFETCH(double, highest);
        QFETCH(std::optional<double>, starting);
        AuctionsBackend backend;
        backend.service.reply(kTendersApi,
                              {{"success", true}, {"items", QJsonArray{communityJson(tender.toUtf8().constData())}}});
        const auto auctions = valueOf(runTask(backend.repository->getAuctions()));
        QVERIFY(auctions && auctions->size() == 1);
        QCOMPARE(auctions->first().highestBid, highest);
        QCOMPARE(auctions->first().startingPrice, starting);
        // None of the rows has a title, so the fallback title is expected each time.
        QCOMPARE(auctions->first().title, QStringLiteral("Auction"));
    }

    void bidsReportTheirNumberAndReload_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        // Counts list requests: the first load, plus a reload when the bid is accepted. A refused
        // bid leaves it at 1.
        QTest::addColumn<int>("reads");
        QTest::newRow("a bid number") << communityJson("{'success':true,'bid_number':42}") << "Bid 42" << 2;
        QTest::newRow("a message") << communityJson("{'success':true,'message':'Noted'}") << "Noted" << 2;
        QTest::newRow("no texts") << communityJson("{'success':true}") << "Bid placed" << 2;
        QTest::newRow("refused") << communityJson("{'success':false,'error':'Too low'}") << "Too low" << 1;
    }
    void bidsReportTheirNumberAndReload()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        QFETCH(int, reads);
        AuctionsBackend backend;
        int served = 0;
        backend.service.on(kTendersApi, [&served, reply](const HttpRequest &request) {
            // Bids and list reads share one path and differ by method; only list reads are
            // counted.
            if (request.method == "POST")
                return HttpReply::json(reply);
            ++served;
            return HttpReply::json(communityJson("{'success':true,'tenders':[{'tender_id':9}]}"));
        });
        auto bloc = backend.auctionsBloc();
        bloc->add(AuctionsLoadRequested{});
        // Waiting for the load fixes the order of requests: the list read is number 0 and the bid
        // number 1, which the body check below relies on.
        QTRY_COMPARE(bloc->state().status, AuctionsStatus::success);
        StateRecorder recorder(*bloc);
        bloc->add(AuctionsPlaceBidRequested{{9, 1510.0}});
        // An accepted bid's message lasts until the reload clears it.
        const auto reported = [&recorder] {
            QStringList messages;
            for (const AuctionsState &state : recorder.states)
                messages << state.actionMessage.value_or(QString());
            return messages;
        };
        // Looks through all recorded states, since the current one may have lost the message by
        // the time it is polled.
        QTRY_VERIFY(reported().contains(message));
        QCOMPARE(backend.service.requestsTo(kTendersApi).at(1).body,
                 QByteArray("{\"action\":\"bid\",\"tender_id\":9,\"bid_amount\":1510.0}"));
        QTRY_COMPARE(served, reads);
        // The service counts a read before the bloc has handled its reply, so the final status is
        // waited for separately.
        QTRY_COMPARE(bloc->state().status, AuctionsStatus::success);
        QVERIFY(!bloc->state().isActionLoading);
    }
};

KIRU_TEST_MAIN(TestAuctionsData)
#include "tst_auctions_data.moc"
