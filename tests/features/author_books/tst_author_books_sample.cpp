/*
 * Drives the author book repository over HTTP against the sample routes, served by a loopback
 * server that lives inside the test. One store backs the routes and issues the tokens, so the
 * token put in a container decides whose catalogue the repository sees. The single test lists the
 * books already there, creates one with a cover, edits it without one, then asks again as a second
 * account. Each step builds on what the one before left in the store, so their order matters.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include "core/constants/app_config.h"
#include "features/author_books/domain/repositories/author_book_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Returns the body, or an empty array when the reply has not finished within five seconds.
QByteArray downloaded(const QString &url)
{
    QNetworkAccessManager network;
    // The manager is the reply's parent; declared after it, the reply is deleted first and so
    // never twice.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    if (!done.wait(5000))
        return {};
    return reply->readAll();
}

} // namespace

// The sample web service's author catalogue, driven through the app's own
// repository.
class TestAuthorBooksSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSampleAuthorKeepsSixBooksAndANewOneWithItsCover()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerAuthorBooksRoutes(context);
        // Port 0 asks for any free port, so the base URL can be read only after this call.
        QVERIFY(server.listen(0));
        // Covers resolve against the web service's origin.
        AppConfig::overrideApiBaseUrl(server.baseUrl());

        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto books = container.get<AuthorBookRepository>();
        const auto listed = runTask(books->getMyAuthorBooks());
        QVERIFY(listed.finished && listed.value->isRight());
        const MyAuthorBooks before = listed.value->right();
        QVERIFY(before.isAuthor);
        QCOMPARE(before.items.size(), 6);
        int coAuthored = 0;
        // Each book adds 1 or 0: it needs two or more owners and an author credit.
        for (const AuthorBookEntity &book : before.items)
            coAuthored += book.owners.size() >= 2 && book.authorCredit;
        QCOMPARE(coAuthored, 1);
        QVERIFY(!downloaded(*before.items.first().coverUrl).isEmpty());

        Fixtures fixtures;
        AuthorBookFormParams params;
        params.bookTitle = QStringLiteral("Rain over Gondar");
        params.category = QStringLiteral("Fiction");
        params.language = QStringLiteral("English");
        params.listPrice = 250;
        // The cover is plain text under a .jpg name, so the download below can be compared byte
        // for byte.
        params.imagePath = fixtures.file(QStringLiteral("cover.jpg"), "picked picture");
        const auto created = runTask(books->createOrUpdateAuthorBook(params));
        QVERIFY(created.finished && created.value->isRight());
        const int id = created.value->right();
        const auto reloaded = runTask(books->getMyAuthorBooks());
        const AuthorBookEntity added = reloaded.value->right().items.first();
        QCOMPARE(added.bookId, id);
        QCOMPARE(added.bookTitle, QStringLiteral("Rain over Gondar"));
        QCOMPARE(added.listPrice, 250.0);
        QVERIFY(added.coverUrl);
        QCOMPARE(downloaded(*added.coverUrl), QByteArray("picked picture"));

        // An edit without a cover keeps it; another account is no author.
        params.bookId = id;
        // The other params still hold the created book's values; setting bookId turns the same
        // call into an edit.
        params.imagePath.reset();
        params.isRare = true;
        QVERIFY(runTask(books->createOrUpdateAuthorBook(params)).value->isRight());
        const auto edited = runTask(books->getAuthorBook(id));
        QVERIFY(edited.value->right().isRare);
        QCOMPARE(edited.value->right().coverUrl, added.coverUrl);

        TestContainer other(QUrl(server.baseUrl()));
        other.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kTelegramEmail)->id));
        const auto refused = runTask(other.get<AuthorBookRepository>()->getMyAuthorBooks());
        // Having no author account is a successful answer with isAuthor false, not a failure.
        QVERIFY(refused.value->isRight());
        QVERIFY(!refused.value->right().isAuthor);
        QVERIFY(refused.value->right().items.isEmpty());
    }
};

KIRU_TEST_MAIN(TestAuthorBooksSample)
#include "tst_author_books_sample.moc"
