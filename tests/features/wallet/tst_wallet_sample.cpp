/*
 * Runs the wallet through real HTTP requests: a loopback server gets the sample routes, and the
 * repository resolved from a test container calls it. One slot runs once for each row of its data
 * function, with the credit option off and then on. It checks the refusal of a guest, the starting
 * figures, a rejected and an accepted deposit, and finally what the accepted deposit changed.
 */
#include <QtTest>

#include "features/wallet/domain/repositories/wallet_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's wallet, driven through the app's own repository.
class TestWalletSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTopUpIsKeptForReviewOrCreditedAtOnce_data()
    {
        // Both rows top up by 500 from a balance of 1250.5 with 3 transactions. Kept for review,
        // neither figure moves; credited at once, they become 1750.5 and 4.
        QTest::addColumn<bool>("credit");
        QTest::addColumn<double>("balanceAfter");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<int>("transactionsAfter");
        QTest::newRow("kept for review") << false << 1250.5 << "pending" << 3;
        QTest::newRow("--credit-deposits") << true << 1750.5 << "approved" << 4;
    }
    void aTopUpIsKeptForReviewOrCreditedAtOnce()
    {
        QFETCH(bool, credit);
        QFETCH(double, balanceAfter);
        QFETCH(QString, statusAfter);
        QFETCH(int, transactionsAfter);
        httpkit::LoopbackHttpServer server;
        // Built anew for each row, since both rows expect the same starting figures and a credited
        // deposit changes them.
        sample::SampleStore store;
        sample::SampleOptions options;
        options.creditDeposits = credit;
        sample::SampleContext context{server, store, options};
        sample::registerWalletRoutes(context);
        // Port 0 lets the system pick a free port, so the base address is read only after this
        // call has succeeded.
        QVERIFY(server.listen(0));
        // Without a token the wallet is refused.
        TestContainer guest(QUrl(server.baseUrl()));
        const auto refused = runTask(guest.get<WalletRepository>()->getSummary());
        QVERIFY(refused.finished && refused.value->isLeft());
        QCOMPARE(refused.value->left().kind, FailureKind::Unauthorized);

        TestContainer container(QUrl(server.baseUrl()));
        // The token comes from the same store that the routes were given, and must be in the
        // container before the first wallet call.
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto wallet = container.get<WalletRepository>();
        const auto before = runTask(wallet->getSummary());
        QVERIFY(before.finished && before.value->isRight());
        QCOMPARE(before.value->right().balance, 1250.5);
        QCOMPARE(before.value->right().recentDeposits.size(), 2);
        QVERIFY(before.value->right().paymentInfo && !before.value->right().paymentInfo->telebirr.isEmpty());
        const auto movements = runTask(wallet->getTransactions());
        QCOMPARE(movements.value->right().size(), 3);

        Fixtures fixtures;
        const QString receipt = fixtures.image("receipt.png");
        // Amount, method and receipt match the valid deposit below, so the blank reference alone
        // accounts for the refusal.
        const auto blank = runTask(wallet->submitDeposit({500, "telebirr", "  ", "", receipt}));
        QCOMPARE(blank.value->left().message, QStringLiteral("Payment reference is required"));
        const auto sent = runTask(wallet->submitDeposit({500, "telebirr", "TXN-1", "", receipt}));
        QVERIFY(sent.value->isRight());

        const auto after = runTask(wallet->getSummary());
        QCOMPARE(after.value->right().balance, balanceAfter);
        // Two deposits before and three now: the accepted one was added and the refused one left
        // no entry. The checks below expect the newest deposit first.
        QCOMPARE(after.value->right().recentDeposits.size(), 3);
        QCOMPARE(after.value->right().recentDeposits.first().status, statusAfter);
        QCOMPARE(after.value->right().recentDeposits.first().amount, 500.0);
        QCOMPARE(runTask(wallet->getTransactions()).value->right().size(), transactionsAfter);
    }
};

KIRU_TEST_GUILESS_MAIN(TestWalletSample)
#include "tst_wallet_sample.moc"
