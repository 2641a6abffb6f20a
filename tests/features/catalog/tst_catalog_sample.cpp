/*
 * Runs the sample web service on a loopback port and calls it through the app's CatalogRepository,
 * first as a guest and then as the sample account. The guest container is given no token, so
 * public lists load while personal ones come back as Unauthorized. The second container receives a
 * token issued by the same SampleStore the server is built on. Order matters in the account half,
 * because later checks read what earlier calls wrote.
 */
#include <QtTest>

#include "features/catalog/domain/repositories/catalog_repository.h"
#include "sample_routes.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kSamplePagesApi = QStringLiteral("/api/app-pages-api.php");
const QString kSamplePresaleApi = QStringLiteral("/api/presale-api.php");

} // namespace

// The sample web service's catalogue, driven through the app's repository.
class TestCatalogSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guestsBrowseAndTheAccountPostsAndSettles()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerAllRoutes(context);
        // Port 0 lets the system pick a free port, so baseUrl() is read only after listen() has
        // succeeded.
        QVERIFY(server.listen(0));

        TestContainer guest(QUrl(server.baseUrl()));
        auto asGuest = guest.get<CatalogRepository>();
        const auto requests = runTask(asGuest->getCatalogList(QStringLiteral("buyer_requests"), kSamplePagesApi, {}));
        QVERIFY(requests.finished && requests.value->isRight());
        const int open = int(requests.value->right().size());
        QVERIFY(open >= 10);
        const auto presales = runTask(asGuest->getCatalogList(QStringLiteral("presales"), kSamplePresaleApi, {}));
        QVERIFY(presales.value->right().size() >= 10);
        // This is the same action and path as the public list above; the mine=1 parameter alone
        // turns it into a request that needs an account.
        const auto mineAsGuest = runTask(asGuest->getCatalogList(QStringLiteral("buyer_requests"), kSamplePagesApi,
                                                                 {{QStringLiteral("mine"), QStringLiteral("1")}}));
        QCOMPARE(mineAsGuest.value->left().kind, FailureKind::Unauthorized);
        // The account's own actions still reach the account handler.
        const auto deals = runTask(asGuest->getDeals());
        QCOMPARE(deals.value->left().kind, FailureKind::Unauthorized);

        TestContainer container(QUrl(server.baseUrl()));
        // The token goes in before the first account call, and it has to come from the store
        // behind the running server to be recognised there.
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto catalog = container.get<CatalogRepository>();
        BuyerRequestParams params;
        params.title = QStringLiteral("Oromay");
        params.authorName = QStringLiteral("Bealu Girma");
        params.category = QStringLiteral("Fiction");
        params.maxPrice = 600;
        params.locationCity = QStringLiteral("Adama");
        params.conditionPreference = QStringLiteral("any");
        params.language = QStringLiteral("Amharic");
        QVERIFY(runTask(catalog->createBuyerRequest(params)).value->isRight());
        const auto mine = runTask(catalog->getCatalogList(QStringLiteral("buyer_requests"), kSamplePagesApi,
                                                          {{QStringLiteral("mine"), QStringLiteral("1")}}));
        // The public list has ten or more rows, but "mine" leaves just the request created above,
        // so the sample account must start with none of its own.
        QCOMPARE(mine.value->right().size(), 1);
        QCOMPARE(mine.value->right().first().raw.value(QLatin1String("title")).toString(), QStringLiteral("Oromay"));
        // No cover was set on the params, yet the row still has to offer one.
        QVERIFY(mine.value->right().first().coverUrl());

        const auto before = runTask(catalog->getDeals());
        QVERIFY(before.value->isRight());
        int openDeal = 0;
        // There is no break, so with several pending deals the last one is taken; 0 means none was
        // found and is rejected below.
        for (const DealEntity &deal : before.value->right()) {
            if (deal.status == QLatin1String("pending"))
                openDeal = deal.dealId;
        }
        QVERIFY(openDeal > 0);
        QVERIFY(runTask(catalog->updateDealStatus(openDeal, QStringLiteral("completed"))).value->isRight());
        // Completing the deal closed it, so this second change must be refused; swapping the two
        // calls would change which one fails.
        const auto again = runTask(catalog->updateDealStatus(openDeal, QStringLiteral("cancelled")));
        QCOMPARE(again.value->left().message, QStringLiteral("This deal is already closed."));

        for (const char *action : {"my_presales", "my_presale_orders"}) {
            const auto rows = runTask(catalog->getCatalogList(QString::fromLatin1(action), kSamplePresaleApi, {}));
            // Passing the action as the message shows which of the two lists failed.
            QVERIFY2(rows.value->isRight() && !rows.value->right().isEmpty(), action);
        }
        QVERIFY(
            !runTask(catalog->getCatalogList(QStringLiteral("my_pdf"), kSamplePagesApi, {})).value->right().isEmpty());
    }
};

KIRU_TEST_MAIN(TestCatalogSample)
#include "tst_catalog_sample.moc"
