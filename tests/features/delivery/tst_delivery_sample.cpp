/*
 * Runs the app's delivery repository against sample routes served by a loopback server, so
 * requests, replies and failures cross real HTTP. Each test builds its own server and store,
 * registers the routes, starts listening, and then points a TestContainer at the server's base
 * URL. A token issued by the store goes into the container before the list is asked for on behalf
 * of the sample account. Later checks depend on earlier calls, since submitting, paying and
 * declining change what the next list returns.
 */
#include <QtTest>

#include "features/delivery/domain/repositories/delivery_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Turns an enquiry into its id and status, such as "106 pending", so that one comparison covers
// ids, statuses and order.
QStringList statusesOf(const DeliveryEnquiriesResult &result)
{
    QStringList statuses;
    for (const DeliveryEnquiryEntity &enquiry : result.enquiries)
        statuses.append(QString::number(enquiry.enquiryId) + ' ' + enquiry.status);
    return statuses;
}

} // namespace

// The sample web service's delivery enquiries, driven through the app's own
// repository.
class TestDeliverySample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The steps share one store and must stay in order: the submitted request becomes 107 and
    // moves 105 from index 1 to index 2.
    void enquiriesAreListedSentPaidAndDeclined()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerDeliveryRoutes(context);
        // Port 0 leaves the choice of a free port to the system, so baseUrl() is read after
        // listen() has succeeded.
        QVERIFY(server.listen(0));

        // Without a token the list is refused.
        TestContainer guest(QUrl(server.baseUrl()));
        const auto refused = runTask(guest.get<DeliveryRepository>()->getMyDeliveryEnquiries());
        // left() holds the failure and right() the result, so a refusal is read from the left
        // side.
        QCOMPARE(refused.value->left().kind, FailureKind::Unauthorized);

        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto delivery = container.get<DeliveryRepository>();
        const DeliveryEnquiriesResult first = runTask(delivery->getMyDeliveryEnquiries()).value->right();
        // The list runs from the highest id down, which puts the quoted enquiry 105 at index 1 for
        // the price checks below.
        QCOMPARE(statusesOf(first), (QStringList{"106 pending", "105 quoted", "104 contacted", "103 in_progress",
                                                 "102 fulfilled", "101 not_available"}));
        QVERIFY(first.paymentInfo && first.paymentInfo->contains("bank_name"));
        // Comparing with a filled optional also fails when the price is missing, not just when it
        // differs.
        QCOMPARE(first.enquiries[1].quotedPrice, std::optional<double>(450));
        QCOMPARE(first.enquiries[1].shippingFee, std::optional<double>(50));

        // A request without books is refused with the service's text.
        SubmitDeliveryEnquiryParams request{"Sample Reader",
                                            "0911223344",
                                            "reader@kirubooks.test",
                                            "local",
                                            std::nullopt,
                                            "Adama",
                                            "Kebele 04",
                                            std::nullopt,
                                            std::nullopt,
                                            {}};
        QCOMPARE(runTask(delivery->submitDeliveryEnquiry(request)).value->left().message,
                 QStringLiteral("Please add at least one book to your request."));
        // The second book has no author id; the last check of this test reads it back to see that
        // it stays unset.
        request.books = {{"Oromay", "Bealu Girma", 3, std::nullopt, "available"},
                         {"Dertogada", "Yismake Worku", std::nullopt, std::nullopt, "available"}};
        QVERIFY(runTask(delivery->submitDeliveryEnquiry(request)).value->isRight());

        // The proof moves the quoted enquiry on; then no quote is open.
        Fixtures fixtures;
        const QString receipt = fixtures.image("receipt.png");
        QVERIFY(runTask(delivery->submitDeliveryPaymentProof({105, "telebirr", "TX-1", receipt, ""})).value->isRight());
        // Enquiry 105 has left "quoted" by now, so declining fails, and the list below still shows
        // it as in_progress.
        QCOMPARE(runTask(delivery->rejectDeliveryQuote(105, std::nullopt)).value->left().message,
                 QStringLiteral("This enquiry has no open quote."));
        const DeliveryEnquiriesResult after = runTask(delivery->getMyDeliveryEnquiries()).value->right();
        QCOMPARE(statusesOf(after).mid(0, 3), (QStringList{"107 pending", "106 pending", "105 in_progress"}));
        QCOMPARE(after.enquiries[0].books.size(), 2);
        QVERIFY(!after.enquiries[0].books[1].authorId);
    }

    // The store is new here, so 105 is quoted again whatever the other test did to its own store.
    void aQuoteCanBeDeclined()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerDeliveryRoutes(context);
        QVERIFY(server.listen(0));
        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto delivery = container.get<DeliveryRepository>();
        QCOMPARE(runTask(delivery->rejectDeliveryQuote(105, QStringLiteral("Too dear"))).value->right(),
                 QStringLiteral("Quote offer declined."));
        const DeliveryEnquiriesResult after = runTask(delivery->getMyDeliveryEnquiries()).value->right();
        // Nothing was submitted in this test, so 105 is still at index 1.
        QCOMPARE(after.enquiries[1].status, QStringLiteral("declined"));
    }
};

KIRU_TEST_GUILESS_MAIN(TestDeliverySample)
#include "tst_delivery_sample.moc"
