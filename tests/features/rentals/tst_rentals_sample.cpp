#include <QtTest>

#include "features/rentals/domain/repositories/rentals_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"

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
        QVERIFY(server.listen(0));

        // A guest sees every offer, and owns and requested none.
        TestContainer guest(QUrl(server.baseUrl()));
        const QList<RentalListItemEntity> offers = runTask(guest.get<RentalsRepository>()->getRentals()).value->right();
        QCOMPARE(offers.size(), 15);
        int withoutRate = 0;
        for (const RentalListItemEntity &offer : offers)
            withoutRate += offer.dailyRentalRate ? 0 : 1;
        QCOMPARE(withoutRate, 1);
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
        RentalRequestParams request{
            302,      QStringLiteral("  "), receipt, QStringLiteral("TX-1"), QStringLiteral("telebirr"), QString(),
            QString()};
        QCOMPARE(runTask(rentals->requestRental(request)).value->left().message,
                 QStringLiteral("Contact phone is required"));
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
};

QTEST_MAIN(TestRentalsSample)
#include "tst_rentals_sample.moc"
