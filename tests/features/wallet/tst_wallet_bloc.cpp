/*
 * Tests the wallet bloc and the deposit bloc over WalletBackend and its fake web service. A wallet
 * load asks for the summary first and for the transactions only after that has succeeded, both at
 * one address, so WalletAnswers tells them apart by the `action` query value. Tests change its
 * members between loads to let either half fail, and a StateRecorder is attached where the states
 * on the way matter as well as the last one. The deposit tests set one fixed reply instead, either
 * adding a load event or running submit() directly.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/wallet/domain/usecases/get_wallet_payment_info_use_case.h"
#include "features/wallet/domain/usecases/submit_wallet_deposit_use_case.h"
#include "features/wallet/presentation/states/wallet_bloc.h"
#include "features/wallet/presentation/states/wallet_deposit_bloc.h"
#include "support/fake_pickers.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "wallet_backend.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Serves the summary and the transactions from what the test sets.
struct WalletAnswers {
    HttpReply summary = HttpReply::json({{"success", true}, {"balance", 1250.5}});
    HttpReply transactions = HttpReply::json(
        {{"success", true}, {"transactions", QJsonArray{QJsonObject{{"type", "deposit"}, {"amount", 500}}}}});

    // The handler keeps a pointer to this object and copies a reply out when a request arrives.
    // The object must therefore stay in place while requests can come in, and later changes apply
    // to later requests only.
    void serve(FakeWebService &service)
    {
        service.on(kWalletApi, [this](const HttpRequest &request) {
            // Any request whose action is not "transactions" gets the summary, including one
            // without an action.
            return request.queryValue("action") == QLatin1String("transactions") ? transactions : summary;
        });
    }
};

} // namespace

class TestWalletBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLoadShowsTheSummaryThenTheTransactions()
    {
        WalletBackend backend;
        WalletAnswers answers;
        answers.serve(backend.service);
        auto bloc = std::make_shared<WalletBloc>(backend.repository);
        // Attached before the event is added, since it has to see the change to Loading.
        StateRecorder recorder(*bloc);
        bloc->add(WalletLoadRequested{});
        QTRY_COMPARE(bloc->state().status, WalletStatus::Success);
        // The first recorded state is already Loading, so the recorder does not report the initial
        // state.
        QCOMPARE(recorder.states.first().status, WalletStatus::Loading);
        QCOMPARE(bloc->state().summary->balance, 1250.5);
        QCOMPARE(bloc->state().transactions.size(), 1);
        QVERIFY(!bloc->state().errorMessage);

        // A reload keeps what is shown while it loads.
        bloc->add(WalletLoadRequested{});
        // The status changes before add() returns, so the kept summary and transactions can be
        // checked here while the second load is still running.
        QCOMPARE(bloc->state().status, WalletStatus::Loading);
        QVERIFY(bloc->state().summary);
        QCOMPARE(bloc->state().transactions.size(), 1);
        QTRY_COMPARE(bloc->state().status, WalletStatus::Success);
    }

    void failedTransactionsKeepTheBalanceAndTheirMessage()
    {
        WalletBackend backend;
        WalletAnswers answers;
        answers.transactions = HttpReply::json({{"success", false}, {"message", "Ledger offline"}});
        answers.serve(backend.service);
        auto bloc = std::make_shared<WalletBloc>(backend.repository);
        bloc->add(WalletLoadRequested{});
        // The load as a whole succeeds as soon as the summary is there. A failure of the
        // transactions shows only in an empty list and in errorMessage.
        QTRY_COMPARE(bloc->state().status, WalletStatus::Success);
        QCOMPARE(bloc->state().summary->balance, 1250.5);
        QVERIFY(bloc->state().transactions.isEmpty());
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("Ledger offline")));

        // The next good load clears the message.
        answers.transactions = HttpReply::json({{"success", true}});
        bloc->add(WalletLoadRequested{});
        QTRY_VERIFY(bloc->state().status == WalletStatus::Success && !bloc->state().errorMessage);
    }

    // A quiet reload (the page shown again after a change) never shows the
    // loading view, and what fails keeps what was shown: the whole wallet
    // when the summary fails, the transactions beside the new balance when
    // only they fail. The failure is a passing message.
    void aQuietReloadKeepsWhatFails_data()
    {
        // When the summary fails, the old balance of 1250.5 must stay. When only the transactions
        // fail, the new balance of 99 must already be shown.
        QTest::addColumn<bool>("summaryFails");
        QTest::addColumn<double>("balance");
        QTest::newRow("the summary fails") << true << 1250.5;
        QTest::newRow("the transactions fail") << false << 99.0;
    }
    void aQuietReloadKeepsWhatFails()
    {
        QFETCH(bool, summaryFails);
        QFETCH(double, balance);
        WalletBackend backend;
        WalletAnswers answers;
        answers.serve(backend.service);
        auto bloc = std::make_shared<WalletBloc>(backend.repository);
        bloc->add(WalletLoadRequested{});
        QTRY_COMPARE(bloc->state().status, WalletStatus::Success);
        // Attached after the first load has finished, because that load does pass through Loading
        // and would fail the check at the end.
        StateRecorder recorder(*bloc);
        const HttpReply busy = HttpReply::json({{"success", false}, {"message", "Service busy"}}, 503);
        if (summaryFails) {
            answers.summary = busy;
        } else {
            answers.summary = HttpReply::json({{"success", true}, {"balance", 99}});
            answers.transactions = busy;
        }
        bloc->add(WalletLoadRequested{.quiet = true});
        // The status is Success before, during and after a quiet reload, so waiting for it would
        // end at once. The notice count going to 1 is what marks the end of the reload.
        QTRY_COMPARE(bloc->state().refreshNotice.count, 1);
        QVERIFY(bloc->state().refreshNotice.message.has_value());
        QCOMPARE(bloc->state().status, WalletStatus::Success);
        QCOMPARE(bloc->state().summary->balance, balance);
        // One transaction is left in both cases: either it was never asked for again, or the
        // failed answer did not replace it.
        QCOMPARE(bloc->state().transactions.size(), 1);
        // The failure of a quiet reload is reported through refreshNotice alone; errorMessage is
        // left for ordinary loads.
        QVERIFY(!bloc->state().errorMessage);
        // Looks at every state recorded during the reload, since a short Loading would not be
        // visible in the final state.
        for (const WalletState &state : recorder.states)
            QVERIFY(state.status != WalletStatus::Loading);
    }

    void aFailedSummaryAsksNoTransactions()
    {
        WalletBackend backend;
        WalletAnswers answers;
        // The refusal carries no message, so the default text is expected below.
        answers.summary = HttpReply::json({{"success", false}});
        answers.serve(backend.service);
        auto bloc = std::make_shared<WalletBloc>(backend.repository);
        bloc->add(WalletLoadRequested{});
        QTRY_COMPARE(bloc->state().status, WalletStatus::Failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("Failed to load wallet")));
        // The single request is the summary. A second one would mean that transactions were asked
        // for despite the failure.
        QCOMPARE(backend.service.requestCount(kWalletApi), 1);
    }

    // Starts a second load while the first is still waiting for its summary. The first load's late
    // answer of 10 must not replace the balance of 20.
    void theNewestLoadWins()
    {
        WalletBackend backend;
        WalletAnswers answers;
        answers.summary = HttpReply::json({{"success", true}, {"balance", 10}});
        answers.summary.delayMs = 300;
        answers.serve(backend.service);
        auto bloc = std::make_shared<WalletBloc>(backend.repository);
        bloc->add(WalletLoadRequested{});
        // The first request must have reached the service before the reply is changed, as the
        // handler picks the reply on arrival. Without this wait both loads could get 20 and the
        // test would prove nothing.
        QVERIFY(backend.service.waitForRequests(kWalletApi, 1));
        answers.summary = HttpReply::json({{"success", true}, {"balance", 20}});
        bloc->add(WalletLoadRequested{});
        QTRY_COMPARE(bloc->state().status, WalletStatus::Success);
        QCOMPARE(bloc->state().summary->balance, 20.0);

        // The slow answer to the first load arrives and changes nothing.
        QTRY_VERIFY(backend.service.answeredCount(kWalletApi) >= 3);
        // The service having answered does not mean that the client has handled the answer, so the
        // bloc gets a little more time before the balance is checked again.
        QTest::qWait(50);
        QCOMPARE(bloc->state().summary->balance, 20.0);
        QCOMPARE(backend.service.requestsTo(kWalletApi).size(), 3); // no transactions for the first load
    }

    void depositBlocLoadsThePaymentInfo_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("telebirr"); // empty: no payment info
        QTest::newRow("with info") << QJsonObject{{"success", true},
                                                  {"payment_info", QJsonObject{{"telebirr", "0911"}}}}
                                   << int(WalletDepositStatus::Success) << "0911";
        // A missing payment_info is not a failure: the status is Success and paymentInfo stays
        // empty.
        QTest::newRow("without info") << QJsonObject{{"success", true}} << int(WalletDepositStatus::Success) << "";
        QTest::newRow("refused") << QJsonObject{{"success", false}} << int(WalletDepositStatus::Failure) << "";
    }
    void depositBlocLoadsThePaymentInfo()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, status);
        QFETCH(QString, telebirr);
        WalletBackend backend;
        backend.service.reply(kWalletApi, reply);
        auto bloc =
            std::make_shared<WalletDepositBloc>(std::make_shared<GetWalletPaymentInfoUseCase>(backend.repository),
                                                std::make_shared<SubmitWalletDepositUseCase>(backend.repository));
        bloc->add(WalletDepositPaymentInfoLoad{});
        // Loading is set before add() returns, so it can be compared without waiting.
        QCOMPARE(bloc->state().status, WalletDepositStatus::Loading);
        QTRY_COMPARE(int(bloc->state().status), status);
        // An empty expected text stands for no payment info, so this checks its presence or
        // absence before the next lines read from it.
        QCOMPARE(bloc->state().paymentInfo.has_value(), !telebirr.isEmpty());
        if (!telebirr.isEmpty())
            QCOMPARE(bloc->state().paymentInfo->telebirr, telebirr);
        // A message must be present exactly when the load failed, which rules out one left beside
        // a success.
        QCOMPARE(bloc->state().errorMessage.has_value(), status == int(WalletDepositStatus::Failure));
    }

    // Calls submit() as a task and reads its result, rather than adding an event and watching the
    // state.
    void submitGivesNothingOrTheMessage()
    {
        WalletBackend backend;
        auto bloc =
            std::make_shared<WalletDepositBloc>(std::make_shared<GetWalletPaymentInfoUseCase>(backend.repository),
                                                std::make_shared<SubmitWalletDepositUseCase>(backend.repository));
        Fixtures fixtures;
        // The same values are used for both calls, so only the service's reply makes the
        // difference between accepted and refused.
        const WalletDepositParams params{250, "telebirr", "TXN-9", "", fixtures.image("receipt.png")};
        backend.service.reply(kWalletApi, {{"success", true}});
        const Outcome<std::optional<QString>> accepted = runTask(bloc->submit(params));
        QVERIFY(accepted.finished && !accepted.failed());
        // There are two levels here. The outer value says that the task gave a result, and the
        // inner optional is empty when the deposit was accepted or holds the refusal message.
        QVERIFY(!accepted.value->has_value());

        backend.service.reply(kWalletApi, {{"success", false}, {"message", "Reference already used"}});
        const Outcome<std::optional<QString>> refused = runTask(bloc->submit(params));
        QCOMPARE(*refused.value, std::optional<QString>(QStringLiteral("Reference already used")));
        // The outcome goes to the caller, not into the state.
        QCOMPARE(bloc->state().status, WalletDepositStatus::Initial);
    }
};

KIRU_TEST_GUILESS_MAIN(TestWalletBloc)
#include "tst_wallet_bloc.moc"
