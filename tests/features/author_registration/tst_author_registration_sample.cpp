/*
 * Runs the app's author-registration repository against the sample service over loopback HTTP, so
 * both sides of the exchange are tested together. A test that needs the service builds its own
 * fixture, which starts a server with a chosen application state and signs the repository in.
 * Calls then travel from the repository through HTTP to the service and come back as status
 * results or failures. The last test starts no server and checks only how the command-line switch
 * is read.
 */
#include <QCommandLineParser>
#include <QtTest>

#include "features/author_registration/domain/repositories/author_registration_repository.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The sample service with the account's application as the switch sets it,
// and the app's own repository signed in to it.
struct RegistrationSample {
    // The order matters: routes are registered before the server listens, and the base URL is read
    // only after listening on port 0, once the port is known. The token is stored before the
    // repository is taken from the container, so its first request can already be signed in.
    explicit RegistrationSample(const QString &seeded)
    {
        sample::SampleOptions options;
        options.authorRegistration = seeded;
        context = std::make_unique<sample::SampleContext>(sample::SampleContext{server, store, options});
        sample::registerAuthorRegistrationRoutes(*context);
        // A failing QVERIFY returns from the function it stands in, here just the lambda, so a
        // failed listen is recorded and the constructor runs on.
        [&] { QVERIFY(server.listen(0)); }();
        container = std::make_unique<TestContainer>(QUrl(server.baseUrl()));
        container->storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        repository = container->get<AuthorRegistrationRepository>();
    }

    // Members are destroyed in reverse order, so the repository, container and context go before
    // the server and store they were built from.
    httpkit::LoopbackHttpServer server;
    sample::SampleStore store;
    std::unique_ptr<sample::SampleContext> context;
    std::unique_ptr<TestContainer> container;
    std::shared_ptr<AuthorRegistrationRepository> repository;
};

} // namespace

class TestAuthorRegistrationSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anApplicationSentByTheAppIsKeptAsPending()
    {
        RegistrationSample sample(QStringLiteral("none"));
        std::optional<AuthorRegistrationStatusResult> before = valueOf(runTask(sample.repository->getStatus()));
        QVERIFY(before);
        QVERIFY(!before->registration);
        QVERIFY(before->canSubmit);

        Fixtures files;
        AuthorRegistrationSubmitParams params;
        params.fullName = QStringLiteral("Selam Tesfaye");
        params.email = QStringLiteral("selam@example.com");
        params.phone = QStringLiteral("0911223344");
        params.idType = QStringLiteral("national_id");
        params.idCardPath = files.image(QStringLiteral("id.jpg"));
        for (const char *title : {"Oromay", "Highland Verses"}) {
            AuthorRegistrationBookDraft book;
            book.title = QString::fromUtf8(title);
            book.category = QStringLiteral("Fiction");
            book.language = QStringLiteral("English");
            book.coverImagePath = files.image(book.title + QStringLiteral(".png"));
            params.books.append(book);
        }
        // Only the second book gets a year, edition and price, so one submission covers a draft
        // with these fields and one without.
        params.books[1].publicationYear = 2018;
        params.books[1].edition = QStringLiteral("2nd Edition");
        params.books[1].price = 150;
        QVERIFY(valueOf(runTask(sample.repository->submit(params))));

        std::optional<AuthorRegistrationStatusResult> after = valueOf(runTask(sample.repository->getStatus()));
        QVERIFY(after && after->registration);
        QVERIFY(after->registration->isPending());
        QCOMPARE(after->registration->fullName, QStringLiteral("Selam Tesfaye"));
        QVERIFY(!after->registration->createdAt.isEmpty());
        QVERIFY(!after->canSubmit);
        QCOMPARE(failureOf(runTask(sample.repository->submit(params))),
                 QStringLiteral("Your application is already under review."));
    }

    void theSwitchSetsTheSampleAccountsApplication_data()
    {
        // Only a rejected application carries admin notes and leaves the account free to apply
        // again.
        QTest::addColumn<QString>("seeded");
        QTest::addColumn<bool>("hasNotes");
        QTest::addColumn<bool>("canSubmit");
        QTest::newRow("pending") << "pending" << false << false;
        QTest::newRow("approved") << "approved" << false << false;
        QTest::newRow("rejected") << "rejected" << true << true;
    }
    void theSwitchSetsTheSampleAccountsApplication()
    {
        QFETCH(QString, seeded);
        QFETCH(bool, hasNotes);
        QFETCH(bool, canSubmit);
        RegistrationSample sample(seeded);
        std::optional<AuthorRegistrationStatusResult> status = valueOf(runTask(sample.repository->getStatus()));
        QVERIFY(status && status->registration);
        QCOMPARE(status->registration->status, seeded);
        QCOMPARE(status->registration->adminNotes.has_value(), hasNotes);
        QCOMPARE(status->canSubmit, canSubmit);
        // Approval must also mark the account itself as an author; this is read straight from the
        // store, not from the status reply.
        const bool isAuthor = sample.store.accountByEmail(sample::SampleStore::kSampleEmail)
                                  ->user.value(QLatin1String("is_author"))
                                  .toBool();
        QCOMPARE(isAuthor, seeded == QLatin1String("approved"));
    }

    void theSwitchTakesOnlyTheFourStates()
    {
        for (const QString &value : {QStringLiteral("none"), QStringLiteral("rejected"), QStringLiteral("Approved")}) {
            QCommandLineParser parser;
            sample::addSampleSwitches(parser);
            // Parsing succeeds for each value because QCommandLineParser does not judge option
            // values, so the refusal of "Approved" comes from readSampleSwitches, which is
            // case-sensitive. The first argument stands for the program name.
            QVERIFY(parser.parse({QStringLiteral("service"), QStringLiteral("--author-registration=") + value}));
            sample::SampleOptions options;
            QString error;
            QCOMPARE(sample::readSampleSwitches(parser, options, error), value != QLatin1String("Approved"));
        }
    }
};

KIRU_TEST_MAIN(TestAuthorRegistrationSample)
#include "tst_author_registration_sample.moc"
