/*
 * Runs the PDF repository against the sample web service over a loopback socket, first as a guest
 * and then with a signed-in account. Each TestContainer gets the server's address, and the token
 * comes from the same store that the routes answer from. The counts and ids compared here follow
 * that store's contents and change with them.
 */
#include <QtTest>

#include "features/pdfs/domain/repositories/pdfs_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's PDF store, driven through the app's repository.
class TestPdfsSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStoreBrowsesSellsAndTakesUploads()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerAllRoutes(context);
        // Port 0 lets the system pick a free port, so the address can be read only after this
        // call.
        QVERIFY(server.listen(0));

        TestContainer guest(QUrl(server.baseUrl()));
        auto asGuest = guest.get<PdfsRepository>();
        const QString engagement = QStringLiteral("engagement");
        const auto all = runTask(asGuest->catalog(std::nullopt, std::nullopt, engagement));
        QVERIFY(all.finished && all.value->isRight());
        QCOMPARE(all.value->right().size(), 20);
        // Category and search text narrow the list together: one PDF is left of the twenty.
        const auto found = runTask(asGuest->catalog(QStringLiteral("History"), QStringLiteral("axum"), engagement));
        QCOMPARE(found.value->right().size(), 1);
        QCOMPARE(runTask(asGuest->library()).value->left().kind, FailureKind::Unauthorized);

        TestContainer container(QUrl(server.baseUrl()));
        // The token must be in the container before the calls below, which need a signed-in
        // account.
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto pdfs = container.get<PdfsRepository>();
        const auto library = runTask(pdfs->library());
        QCOMPARE(library.value->right().purchased.size(), 2);
        // A premium PDF not bought: its checkout, and no bytes yet.
        const auto premium = runTask(pdfs->status(6));
        QVERIFY(premium.value->right().isPremium);
        QVERIFY(!premium.value->right().owned);
        QCOMPARE(premium.value->right().payPath(), QStringLiteral("/pay-pdf-resource?id=6"));
        QVERIFY(runTask(pdfs->readerBytes(6, {})).value->isLeft());
        const auto bought = runTask(pdfs->status(8));
        QVERIFY(bought.value->right().owned);
        // Only the leading bytes are compared, which is enough to tell a PDF from an error text.
        QVERIFY(runTask(pdfs->readerBytes(7, {})).value->right().startsWith("%PDF-"));

        Fixtures files;
        UploadPdfParams params;
        params.title = QStringLiteral("Grammar notes");
        params.category = QStringLiteral("Education");
        // The paths must name real files, because the upload reads them.
        params.filePath = files.file(QStringLiteral("notes.pdf"), "%PDF-1.4 sample");
        params.coverImagePath = files.image(QStringLiteral("cover.png"));
        const auto uploaded = runTask(pdfs->upload(params));
        QVERIFY(uploaded.value->isRight());
        QVERIFY(uploaded.value->right().contains(QStringLiteral("Grammar notes")));
    }
};

KIRU_TEST_MAIN(TestPdfsSample)
#include "tst_pdfs_sample.moc"
