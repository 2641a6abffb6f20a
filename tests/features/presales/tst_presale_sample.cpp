#include <QtTest>

#include "features/presales/domain/repositories/presale_repository.h"
#include "features/wallet/domain/repositories/wallet_repository.h"
#include "presale_outcome.h"
#include "support/result_outcome.h"
#include "support/sample_service_fixture.h"
#include "support/task_runner.h"
#include "support/test_container.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's presales, driven through the app's own
// repository as the sample account.
class TestPresaleSample : public QObject {
    Q_OBJECT

private:
    struct Signed {
        SampleService sample;
        TestContainer container{sample.url()};
        std::shared_ptr<PresaleRepository> presales;
        Signed()
        {
            container.storeToken(
                sample.store.issueToken(sample.store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
            presales = container.get<PresaleRepository>();
        }
        std::optional<int> order(int presaleId, int quantity)
        {
            return valueOf(runTask(presales->placeOrder({presaleId, quantity, QStringLiteral("Abebe"),
                                                         QStringLiteral("0911 22 33 44"), QStringLiteral("Bole")})));
        }
    };

private Q_SLOTS:
    void openFullAndDraftCampaigns()
    {
        Signed s;
        const auto open = valueOf(runTask(s.presales->getPresaleDetail(1)));
        QVERIFY(open && open->isActive() && open->bookDescription);
        const auto full = valueOf(runTask(s.presales->getPresaleDetail(9)));
        QVERIFY(full && full->maxOrders && full->currentOrders >= *full->maxOrders);
        const auto draft = valueOf(runTask(s.presales->getPresaleDetail(11)));
        QVERIFY(draft && draft->isDraft());
        QCOMPARE(failureOf(runTask(s.presales->getPresaleDetail(999))), QStringLiteral("Presale not found"));
    }

    void anOrderNeedsTheTermsAndKeepsItsLimits()
    {
        Signed s;
        QCOMPARE(valueOf(runTask(s.presales->getTermsStatus(QStringLiteral("buyer")))), std::optional<bool>(false));
        const auto refused = runTask(s.presales->placeOrder({1, 1, "A", "0911223344", "B"}));
        QVERIFY(refused.value->isLeft() && PresaleActionFailure::isOne(refused.value->left()));
        QVERIFY(valueOf(runTask(s.presales->acceptTerms(QStringLiteral("buyer")))));
        QCOMPARE(valueOf(runTask(s.presales->getTermsStatus(QStringLiteral("buyer")))), std::optional<bool>(true));
        QCOMPARE(failureOf(runTask(s.presales->placeOrder({1, 11, "A", "0911223344", "B"}))),
                 QStringLiteral("Quantity must be between 1 and 10"));
        QCOMPARE(failureOf(runTask(s.presales->placeOrder({1, 1, "A", "091122", "B"}))),
                 QStringLiteral("Enter a valid phone number"));
        QCOMPARE(failureOf(runTask(s.presales->placeOrder({9, 1, "A", "0911223344", "B"}))),
                 QStringLiteral("This presale is not open for orders"));
        QVERIFY(s.order(1, 2));
    }

    void aPaymentMovesTheMoneyOnce()
    {
        Signed s;
        QVERIFY(valueOf(runTask(s.presales->acceptTerms(QStringLiteral("buyer")))));
        auto wallet = s.container.get<WalletRepository>();
        // 3 x 450 is more than the 1250.50 of the sample wallet.
        const std::optional<int> big = s.order(1, 3);
        QVERIFY(big);
        const auto shortOf = valueOf(runTask(s.presales->processPayment(*big)));
        QVERIFY(shortOf && shortOf->insufficientBalance);
        QCOMPARE(shortOf->balance, std::optional<double>(1250.5));
        QCOMPARE(shortOf->required, std::optional<double>(1350.0));

        const std::optional<int> small = s.order(1, 2);
        QVERIFY(small);
        const auto paid = valueOf(runTask(s.presales->processPayment(*small)));
        QVERIFY(paid && paid->success);
        QCOMPARE(valueOf(runTask(wallet->getSummary()))->balance, 350.5);
        const auto again = valueOf(runTask(s.presales->processPayment(*small)));
        QVERIFY(again && !again->success && !again->insufficientBalance);
        QCOMPARE(valueOf(runTask(wallet->getSummary()))->balance, 350.5);

        QVERIFY(valueOf(runTask(s.presales->requestRefund(*small, QStringLiteral("other"), std::nullopt))));
        QCOMPARE(failureOf(runTask(s.presales->requestRefund(*small, QStringLiteral("other"), std::nullopt))),
                 QStringLiteral("A refund cannot be requested for this order"));
        QCOMPARE(failureOf(runTask(s.presales->requestRefund(*big, QStringLiteral("other"), std::nullopt))),
                 QStringLiteral("A refund cannot be requested for this order"));
    }
};

QTEST_MAIN(TestPresaleSample)
#include "tst_presale_sample.moc"
