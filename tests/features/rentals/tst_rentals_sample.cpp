/*
 * Serves the sample rental routes from a loopback HTTP server inside the test and calls them
 * through the RentalsRepository that a TestContainer hands out. Each test builds its own server
 * and store, registers the routes, listens, and only then creates a container on the resulting
 * base URL. A container with no token acts as a guest, while a token issued by the same store
 * signs in the sample account. runTask waits out a repository call, whose right side holds the
 * value and whose left side holds the failure with its message. Later steps depend on earlier
 * ones, because the store keeps what they changed.
 */
#include <QtTest>

#include "core/constants/app_config.h"
#include "features/rentals/domain/repositories/rentals_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's rental offers, driven through the app's own
// repository.
class TestRentalsSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offersAreListedOpenedAndRequested()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerRentalsRoutes(context);
        // Port 0 lets the system pick a free port, so the base URL is read only after listening
        // has begun.
        QVERIFY(server.listen(0));

        // A guest sees every offer, and owns and requested none.
        TestContainer guest(QUrl(server.baseUrl()));
        const QList<RentalListItemEntity> offers = runTask(guest.get<RentalsRepository>()->getRentals()).value->right();
        QCOMPARE(offers.size(), 15);
        int withoutRate = 0;
        for (const RentalListItemEntity &offer : offers)
            withoutRate += offer.dailyRentalRate ? 0 : 1;
        QCOMPARE(withoutRate, 1);
        // The sample account owns offer 303, as the signed-in read further down shows; reading it
        // here without a token proves that ownership depends on the caller.
        const RentalDetailEntity asGuest = runTask(guest.get<RentalsRepository>()->getRentalDetail(303)).value->right();
        QVERIFY(!asGuest.isOwner);
        QVERIFY(!asGuest.myRentalStatus);
        QVERIFY(asGuest.paymentInfo && asGuest.paymentInfo->contains("bank_name"));
        QCOMPARE(runTask(guest.get<RentalsRepository>()->getRentalDetail(999)).value->left().message,
                 QStringLiteral("Rental not found"));

        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto rentals = container.get<RentalsRepository>();
        QVERIFY(runTask(rentals->getRentalDetail(303)).value->right().isOwner);
        QCOMPARE(runTask(rentals->getRentalDetail(301)).value->right().myRentalStatus,
                 std::optional<QString>(QStringLiteral("pending_approval")));

        // A blank phone is refused with the service's text; a full request
        // goes through once.
        Fixtures fixtures;
        const QString receipt = fixtures.image("receipt.png");
        // The fields are filled by position. The phone is two blanks rather than an empty text, so
        // a check for emptiness without trimming would let it through.
        RentalRequestParams request{
            302,      QStringLiteral("  "), receipt, QStringLiteral("TX-1"), QStringLiteral("telebirr"), QString(),
            QString()};
        QCOMPARE(runTask(rentals->requestRental(request)).value->left().message,
                 QStringLiteral("Contact phone is required"));
        // Only the phone changes, so the success also shows that the refused attempt left no
        // request behind to collide with.
        request.contactPhone = QStringLiteral("0911223344");
        QVERIFY(runTask(rentals->requestRental(request)).value->isRight());
        QCOMPARE(runTask(rentals->getRentalDetail(302)).value->right().myRentalStatus,
                 std::optional<QString>(QStringLiteral("pending_approval")));
        QCOMPARE(runTask(rentals->requestRental(request)).value->left().message,
                 QStringLiteral("You already requested this book."));
        request.rentalBookId = 303;
        QCOMPARE(runTask(rentals->requestRental(request)).value->left().message,
                 QStringLiteral("You cannot rent your own listing."));
    }

    void theOwnersHubAndActionsRun()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerRentalsRoutes(context);
        QVERIFY(server.listen(0));
        AppConfig::overrideApiBaseUrl(server.baseUrl());
        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto rentals = container.get<RentalsRepository>();

        const MyRentalsHub hub = runTask(rentals->getMyRentalsHub()).value->right();
        QStringList statuses;
        for (const MyRentalEntity &offer : hub.listings)
            statuses << offer.status.value_or(QString());
        QCOMPARE(statuses, QStringList({"available", "unavailable", "available"}));
        QStringList incoming;
        // Points into hub.incoming and stays valid because hub is const and lives to the end of
        // the test. Only the first request with a screenshot is kept.
        const RentalTransactionEntity *screenshotted = nullptr;
        for (const RentalTransactionEntity &request : hub.incoming) {
            incoming << request.status;
            if (request.paymentScreenshotUrl && !screenshotted)
                screenshotted = &request;
        }
        // The order matters below: the first entry is approved and returned, the second is
        // rejected, so both have to start out pending.
        QCOMPARE(incoming, QStringList({"pending_approval", "pending_approval", "pending", "active", "returned"}));
        QCOMPARE(hub.renting.size(), 2);
        QVERIFY(screenshotted);
        // The screenshot is served from the same origin.
        QVERIFY(screenshotted->paymentScreenshotUrl->startsWith(server.baseUrl()));

        const int pending = hub.incoming.first().transactionId;
        QVERIFY(!runTask(rentals->approveRequest(pending)).value->right().isEmpty());
        // Approving moved the request out of its pending state, so the same call with the same id
        // now fails.
        QCOMPARE(runTask(rentals->approveRequest(pending)).value->left().message,
                 QStringLiteral("This request cannot be changed any more"));
        QVERIFY(runTask(rentals->returnRental(pending)).value->isRight());
        const MyRentalsHub after = runTask(rentals->getMyRentalsHub()).value->right();
        QCOMPARE(after.incoming.first().status, QStringLiteral("returned"));
        QVERIFY(after.incoming.first().refundAmount);
        // hub is the list read before the approval, but its second entry has not been touched
        // since, so its id still names a pending request.
        QVERIFY(runTask(rentals->rejectRequest(hub.incoming.at(1).transactionId, QString())).value->isRight());
        QVERIFY(runTask(rentals->toggleRentalStatus(303, QStringLiteral("unavailable"))).value->isRight());
        // The same change that works on the account's own offer 303 is refused on 301, which the
        // account has asked to rent.
        QVERIFY(runTask(rentals->toggleRentalStatus(301, QStringLiteral("unavailable"))).value->isLeft());

        // A new offer with a cover, then an update that keeps its rate.
        Fixtures fixtures;
        RentalFormParams offer;
        offer.title = QStringLiteral("Lelise");
        offer.authorName = QStringLiteral("Bealu Girma");
        offer.category = QStringLiteral("Fiction");
        offer.bookValue = 300;
        offer.dailyRentalRate = 12.5;
        offer.coverPath = fixtures.image(QStringLiteral("cover.png"));
        const int created = runTask(rentals->createOrUpdateRental(offer)).value->right();
        QVERIFY(created > 315);
        // With an id set, the same call updates instead of creating, and getting that id back
        // shows that no second offer was made. The cover path is dropped, so the update names no
        // image.
        offer.rentalBookId = created;
        offer.coverPath.reset();
        offer.title = QStringLiteral("Lelise II");
        QCOMPARE(runTask(rentals->createOrUpdateRental(offer)).value->right(), created);
        const RentalDetailEntity saved = runTask(rentals->getRentalDetail(created)).value->right();
        QCOMPARE(saved.title, QStringLiteral("Lelise II"));
        QCOMPARE(saved.dailyRentalRate, std::optional<double>(12.5));
        QVERIFY(saved.isOwner);
    }
};

KIRU_TEST_MAIN(TestRentalsSample)
#include "tst_rentals_sample.moc"
