/*
 * Sends book donations from the form's bloc through the use case and the repository to a scripted
 * service. One test reads the request that arrived, the other the error text the bloc ends up
 * with. The service's reply has to be set before the event is added, because the event starts the
 * request.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/community/programme_backend.h"
#include "features/donations/data/datasources/donations_remote_data_source.h"
#include "features/donations/data/repositories/donations_repository_impl.h"
#include "features/donations/domain/usecases/submit_donate_books_use_case.h"
#include "features/donations/presentation/states/donate_form_bloc.h"
#include "support/result_outcome.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kDonateApi = QStringLiteral("/api/donate-books-api.php");

// The base class supplies the service and the repository; each call to donateBloc() puts a new
// bloc and use case on that same repository.
struct DonationsBackend : ProgrammeBackend<DonationsRemoteDataSourceImpl, DonationsRepositoryImpl> {
    std::shared_ptr<DonateFormBloc> donateBloc() const
    {
        return std::make_shared<DonateFormBloc>(std::make_shared<SubmitDonateBooksUseCase>(repository));
    }
};

// Six fields are filled and the others left at their defaults; the test of the request body counts
// on both groups.
DonateBookParams sampleDonation()
{
    DonateBookParams params;
    params.donorName = QStringLiteral("Selam Tesfaye");
    params.donorEmail = QStringLiteral("selam@example.com");
    params.donorPhone = QStringLiteral("0911234567");
    params.donorCity = QStringLiteral("Adama");
    params.numberOfBooks = 4;
    params.bookCondition = QStringLiteral("Good");
    return params;
}

} // namespace

class TestDonationsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void donationIsSentWhole()
    {
        DonationsBackend backend;
        backend.service.reply(kDonateApi, communityJson("{'success':true}"));
        auto bloc = backend.donateBloc();
        // The recorder is attached before the event is added, or the short submitting state could
        // be missed.
        StateRecorder recorder(*bloc);
        bloc->add(DonateFormSubmitRequested{sampleDonation()});
        QTRY_COMPARE(bloc->state().status, DonateFormStatus::success);
        QCOMPARE(recorder.states.first().status, DonateFormStatus::submitting);
        const QJsonObject body = backend.service.last(kDonateApi).json();
        QCOMPARE(body.value(QStringLiteral("number_of_books")), QJsonValue(4));
        QCOMPARE(body.value(QStringLiteral("donor_city")), QJsonValue(QStringLiteral("Adama")));
        // Empty texts are sent as empty texts, never left out.
        for (const char *key : {"donor_address", "book_details", "preferred_pickup_date", "notes"})
            QCOMPARE(body.value(QLatin1String(key)), QJsonValue(QString()));
        // Six filled fields and four empty ones make ten keys, so an extra or a lost key fails
        // here.
        QCOMPARE(body.size(), 10);
    }

    void refusedDonation_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("service message") << "{'success':false,'message':'Please donate at least 3 books.'}"
                                         << QStringLiteral("Please donate at least 3 books.");
        // This reply has no message, so the app's own text is expected.
        QTest::newRow("fallback") << "{'success':'true'}" << QStringLiteral("Failed to submit donation");
    }
    void refusedDonation()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        DonationsBackend backend;
        // Both rows arrive with status 400. The refusal comes from this reply, not from the four
        // books in the sample.
        backend.service.reply(kDonateApi, communityJson(reply.toUtf8().constData()), 400);
        auto bloc = backend.donateBloc();
        bloc->add(DonateFormSubmitRequested{sampleDonation()});
        QTRY_COMPARE(bloc->state().status, DonateFormStatus::failure);
        QCOMPARE(bloc->state().errorMessage, message);
    }
};

KIRU_TEST_MAIN(TestDonationsData)
#include "tst_donations_data.moc"
