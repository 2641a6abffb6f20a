/*
 * Drives the catalog and lookups repositories over HTTP against a sample server on this machine
 * and checks that their answers agree with each other. Each test starts from a fresh server, store
 * and context built by init, so an order placed in one test is not carried into the next. A
 * TestContainer aimed at the server's base URL acts as one visitor: a guest without a stored
 * token, the sample account with one.
 */
#include <QtTest>
#include <algorithm>

#include "core/lookups/lookups_repository.h"
#include "features/catalog/domain/repositories/catalog_repository.h"
#include "sample_routes.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's authors, author storefront and new releases,
// driven through the app's repositories.
class TestAuthorStorefrontSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test. The routes are registered before the server listens, and port 0 lets
    // the system pick a free port, so baseUrl is read only once this has succeeded.
    void init()
    {
        server = std::make_unique<httpkit::LoopbackHttpServer>();
        store = std::make_unique<sample::SampleStore>();
        context = std::make_unique<sample::SampleContext>(sample::SampleContext{*server, *store, {}});
        sample::registerAllRoutes(*context);
        QVERIFY(server->listen(0));
    }

    void theDirectoryAgreesWithTheAuthorSearch()
    {
        TestContainer guest(QUrl(server->baseUrl()));
        auto catalog = guest.get<CatalogRepository>();
        // With std::nullopt as the search the directory comes back unfiltered; the later searches
        // are measured against this list.
        const auto all = runTask(catalog->getAuthors(100, std::nullopt));
        QVERIFY(all.finished && all.value->isRight());
        const QList<AuthorListItemEntity> authors = all.value->right();
        QCOMPARE(authors.size(), 20);

        // Every author the lookups find has the directory's id.
        auto lookups = guest.get<LookupsRepository>();
        for (const AuthorListItemEntity &author : authors) {
            const auto hits = runTask(lookups->searchAuthors(author.name, 50));
            QVERIFY(hits.finished && hits.value->isRight());
            for (const AuthorHitEntity &hit : hits.value->right()) {
                // A search may also return authors with other names, so ids are compared only
                // where the whole name is equal.
                if (hit.name == author.name)
                    QCOMPARE(hit.authorId, author.authorId);
            }
        }

        // An Amharic name narrows the directory to the authors it matches.
        const auto ethiopic = std::find_if(authors.begin(), authors.end(), [](const AuthorListItemEntity &author) {
            // 0x1200 up to 0x137F is Unicode's Ethiopic block. Reading at(0) needs a name that is
            // not empty.
            return author.name.at(0).unicode() >= 0x1200 && author.name.at(0).unicode() < 0x1380;
        });
        QVERIFY(ethiopic != authors.end());
        const QString word = ethiopic->name.section(QLatin1Char(' '), 0, 0);
        const auto narrowed = runTask(catalog->getAuthors(100, word));
        // A result smaller than the full 20 shows that the word did filter the list.
        QVERIFY(!narrowed.value->right().isEmpty() && narrowed.value->right().size() < authors.size());
        for (const AuthorListItemEntity &author : narrowed.value->right())
            QVERIFY(author.name.contains(word));
        const auto detail = runTask(catalog->getAuthorDetail(ethiopic->authorId));
        QVERIFY(detail.value->isRight());
        QCOMPARE(detail.value->right().name, ethiopic->name);
        QCOMPARE(runTask(catalog->getAuthorDetail(999)).value->left().kind, FailureKind::NotFound);

        const auto shop = runTask(
            catalog->getCatalogList(QStringLiteral("shop_from_authors"), QStringLiteral("/api/app-pages-api.php"), {}));
        QCOMPARE(shop.value->right().size(), 10);
    }

    void theAccountOwnsOneReleaseAndOrdersSignedCopies()
    {
        TestContainer guest(QUrl(server->baseUrl()));
        auto asGuest = guest.get<CatalogRepository>();
        QVERIFY(!runTask(asGuest->getNewReleased(7)).value->right().isOwner);
        // The service refuses this phone number. A guest still gets Unauthorized for the order,
        // while the signed-in account below gets the phone message, so the sign-in check comes
        // first.
        NewReleaseOrderParams order{3,
                                    QStringLiteral("Sample Reader"),
                                    QStringLiteral("0911-22 33"),
                                    QStringLiteral("Addis Ababa"),
                                    QStringLiteral("Bole"),
                                    {},
                                    {}};
        QCOMPARE(runTask(asGuest->placeNewReleaseOrder(order)).value->left().kind, FailureKind::Unauthorized);

        TestContainer container(QUrl(server->baseUrl()));
        // The token is issued by the same store the server was set up with, and is stored before
        // the repository is used.
        container.storeToken(store->issueToken(store->accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto catalog = container.get<CatalogRepository>();
        const auto owned = runTask(catalog->getNewReleased(7));
        QVERIFY(owned.value->right().isOwner);
        QCOMPARE(owned.value->right().authorBookId, std::optional<int>(1));
        QVERIFY(!runTask(catalog->getNewReleased(3)).value->right().isOwner);
        QCOMPARE(runTask(catalog->getNewReleased(4)).value->left().kind, FailureKind::NotFound);

        QCOMPARE(runTask(catalog->placeNewReleaseOrder(order)).value->left().message,
                 QStringLiteral("Enter a valid phone number"));
        order.deliveryPhone = QStringLiteral("+251 911 223 344");
        const auto placed = runTask(catalog->placeNewReleaseOrder(order));
        QVERIFY(placed.value->isRight() && placed.value->right() > 0);
    }

private:
    std::unique_ptr<httpkit::LoopbackHttpServer> server;
    std::unique_ptr<sample::SampleStore> store;
    // Built from the server and the store, so it is declared after them and destroyed before them.
    std::unique_ptr<sample::SampleContext> context;
};

KIRU_TEST_MAIN(TestAuthorStorefrontSample)
#include "tst_author_storefront_sample.moc"
