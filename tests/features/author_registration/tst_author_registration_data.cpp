/*
 * Checks the author registration from the JSON reply up to the state holder, with a fake web
 * service giving the answers. Most tests set a canned reply on an AuthorRegistrationBackend, run
 * one repository or use case call to its end, and compare the parsed result, the failure text or
 * the recorded request. The last test keeps its replies in variables instead, so that one bloc can
 * go through a load, a refused submit, an accepted submit and two reloads. Replies pass through
 * registrationJson, which turns every single quote into a double one, so their texts cannot
 * contain an apostrophe.
 */
#include <QJsonDocument>
#include <QtTest>

#include "author_registration_backend.h"
#include "features/author_registration/data/models/author_registration_model.h"
#include "features/author_registration/domain/usecases/get_author_registration_status_use_case.h"
#include "features/author_registration/domain/usecases/submit_author_registration_use_case.h"
#include "features/author_registration/presentation/states/author_registration_bloc.h"
#include "support/fake_pickers.h"
#include "support/result_outcome.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Sets only the title, category, language and cover. The remaining fields keep their defaults,
// which the submit test relies on when it expects no year, edition, description, price or
// co-author part for such a book. The cover path is not checked here, so a missing file can be
// passed on purpose.
AuthorRegistrationBookDraft bookDraft(const QString &title, const QString &cover)
{
    AuthorRegistrationBookDraft book;
    book.title = title;
    book.category = QStringLiteral("Fiction");
    book.language = QStringLiteral("English");
    book.coverImagePath = cover;
    return book;
}

// Leaves the pen name, bio, website and social media untouched; the submit test expects the unset
// ones to go out as empty text parts rather than be left out.
AuthorRegistrationSubmitParams applicationWith(QList<AuthorRegistrationBookDraft> books, const QString &idCard)
{
    AuthorRegistrationSubmitParams params;
    params.fullName = QStringLiteral("Selam Tesfaye");
    params.email = QStringLiteral("selam@example.com");
    params.phone = QStringLiteral("0911223344");
    params.idType = QStringLiteral("passport");
    params.idCardPath = idCard;
    params.books = std::move(books);
    return params;
}

// "name=value" for text parts, "name<-file" for file parts.
QStringList partsOf(const HttpRequest &request)
{
    // Keeps the order of the request's parts, one entry for each, so an index into this list is
    // also an index into request.parts(). File contents are not shown, only the file name.
    QStringList parts;
    for (const MultipartPart &part : request.parts()) {
        parts.append(part.filename.isEmpty() ? part.name + QLatin1Char('=') + QString::fromUtf8(part.content)
                                             : part.name + QStringLiteral("<-") + part.filename);
    }
    return parts;
}

} // namespace

// Tests that need the service build their own backend as a local, so no canned reply or recorded
// request carries over from one test or data row to the next.
class TestAuthorRegistrationData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- status

    void theStatusReplyGivesTheApplicationAndWhetherANewOneMayGo_data()
    {
        // Together the rows fix one rule: a new application may go when there is none yet, when
        // the last one was rejected, or when can_submit is the JSON true. The column names must
        // match the QFETCH names in the test.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status"); // "-": no application
        QTest::addColumn<bool>("canSubmit");
        QTest::addColumn<QString>("shape"); // which of pending/approved/rejected holds
        QTest::newRow("nothing") << QByteArray("{'success':true}") << "-" << true << "";
        QTest::newRow("registration null") << QByteArray("{'success':true,'registration':null}") << "-" << true << "";
        // A registration that is not an object counts as none, and the flag is then not consulted:
        // can_submit is false here, yet true is expected.
        QTest::newRow("registration a text")
            << QByteArray("{'success':true,'registration':'pending','can_submit':false}") << "-" << true << "";
        QTest::newRow("registration an array") << QByteArray("{'success':true,'registration':[]}") << "-" << true << "";
        // Without a flag the status decides: pending and approved block a new application,
        // rejected allows one.
        QTest::newRow("pending, no flag")
            << QByteArray("{'success':true,'registration':{'status':'pending'}}") << "pending" << false << "pending";
        QTest::newRow("approved, no flag")
            << QByteArray("{'success':true,'registration':{'status':'approved'}}") << "approved" << false << "approved";
        QTest::newRow("rejected, no flag")
            << QByteArray("{'success':true,'registration':{'status':'rejected'}}") << "rejected" << true << "rejected";
        // The flag can open what the status alone would block; the application still reads as
        // pending.
        QTest::newRow("pending, flag true")
            << QByteArray("{'success':true,'registration':{'status':'pending'},'can_submit':true}") << "pending" << true
            << "pending";
        // Only the JSON true counts as the flag.
        QTest::newRow("pending, flag 1") << QByteArray(
                                                "{'success':true,'registration':{'status':'pending'},'can_submit':1}")
                                         << "pending" << false << "pending";
        // The flag cannot close what a rejection opens, so false has no effect here.
        QTest::newRow("rejected, flag false")
            << QByteArray("{'success':true,'registration':{'status':'rejected'},'can_submit':false}") << "rejected"
            << true << "rejected";
        // Statuses are matched by exact case. The text is kept as sent, but none of the three
        // predicates holds, and with no flag a new application stays blocked.
        QTest::newRow("Approved with a capital")
            << QByteArray("{'success':true,'registration':{'status':'Approved'}}") << "Approved" << false << "";
    }
    void theStatusReplyGivesTheApplicationAndWhetherANewOneMayGo()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, status);
        QFETCH(bool, canSubmit);
        QFETCH(QString, shape);
        AuthorRegistrationBackend backend;
        backend.answer(registrationJson(reply.constData()));
        GetAuthorRegistrationStatusUseCase useCase(backend.repository);
        const std::optional<AuthorRegistrationStatusResult> result = valueOf(runTask(useCase.call()));
        QVERIFY(result);
        QCOMPARE(backend.service.last(kAuthorRegistrationApi).queryValue("action"), QStringLiteral("status"));
        QCOMPARE(backend.service.last(kAuthorRegistrationApi).method, QByteArray("GET"));
        QCOMPARE(result->canSubmit, canSubmit);
        QCOMPARE(result->registration.has_value(), status != QLatin1String("-"));
        // The checks below dereference the registration, so the rows marked "-" end here.
        if (!result->registration)
            return;
        QCOMPARE(result->registration->status, status);
        // All three predicates are compared in each row, so one that wrongly holds beside the
        // right one fails too.
        QCOMPARE(result->registration->isPending(), shape == QLatin1String("pending"));
        QCOMPARE(result->registration->isApproved(), shape == QLatin1String("approved"));
        QCOMPARE(result->registration->isRejected(), shape == QLatin1String("rejected"));
    }

    void anApplicationReadsItsFieldsAsText()
    {
        // Parses the model directly, without a service. Malformed JSON would give an empty object
        // here and look like a reply with no fields, so take care with the quoting of these texts.
        const auto parsed = [](const char *json) {
            return AuthorRegistrationModel::fromJson(QJsonDocument::fromJson(registrationJson(json)).object());
        };
        // The id arrives as text and the phone as a number, so both conversions are covered: '12'
        // becomes the number 12 and 911223344 becomes text. The null pen name reads as an empty
        // string.
        const AuthorRegistrationEntity full =
            parsed("{'registration_id':'12','status':'rejected','full_name':'Selam','pen_name':null,'phone':911223344,"
                   "'admin_notes':'Blurry photo','created_at':'2026-11-28T10:42:00Z','id_type':'passport'}");
        QCOMPARE(full.registrationId, 12);
        QCOMPARE(full.fullName, QStringLiteral("Selam"));
        QCOMPARE(full.penName, QString());
        QCOMPARE(full.phone, QStringLiteral("911223344"));
        QCOMPARE(full.adminNotes, std::optional<QString>(QStringLiteral("Blurry photo")));
        QCOMPARE(full.createdAt, QStringLiteral("2026-11-28T10:42:00Z"));
        QCOMPARE(full.idType, QStringLiteral("passport"));
        // An id that is not a whole number gives 0; 12.5 is not cut down to 12.
        QCOMPARE(parsed("{'registration_id':12.5}").registrationId, 0);
        QCOMPARE(parsed("{'registration_id':'abc'}").registrationId, 0);
        QCOMPARE(parsed("{'registration_id':7}").registrationId, 7);
        // For the notes, null means no value, while an empty text stays a present value. The other
        // text fields have no such difference, as a missing status simply reads as empty.
        QCOMPARE(parsed("{'admin_notes':null}").adminNotes, std::nullopt);
        QCOMPARE(parsed("{'admin_notes':''}").adminNotes, std::optional<QString>(QString()));
        QCOMPARE(parsed("{}").status, QString());
    }

    void aRefusedReplyCarriesItsOwnTextOrTheOperations_data()
    {
        // A success of 1, the text 'true' or false is a refusal even with HTTP 200. The failure
        // text is the reply's message, then its error, then a fallback that depends on the
        // operation.
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("message");
        QTest::newRow("status: success 1")
            << false << QByteArray("{'success':1,'message':'Try later'}") << 200 << "Try later";
        QTest::newRow("status: success 'true', error only")
            << false << QByteArray("{'success':'true','error':'Not allowed'}") << 200 << "Not allowed";
        QTest::newRow("status: nothing") << false << QByteArray("{'success':false}") << 200
                                         << "Failed to load registration status";
        // A null message is passed over rather than shown as empty, so the error text is used,
        // here along with HTTP 403.
        QTest::newRow("status: message null, error")
            << false << QByteArray("{'success':false,'message':null,'error':'E'}") << 403 << "E";
        QTest::newRow("submit: message before error")
            << true << QByteArray("{'success':false,'message':'Pending already','error':'E'}") << 409
            << "Pending already";
        QTest::newRow("submit: nothing") << true << QByteArray("{'success':false}") << 422
                                         << "Failed to submit registration";
        // With neither message nor error in the reply, the submit's own fallback appears although
        // the HTTP status is 200.
        QTest::newRow("submit: success 1")
            << true << QByteArray("{'success':1}") << 200 << "Failed to submit registration";
    }
    void aRefusedReplyCarriesItsOwnTextOrTheOperations()
    {
        QFETCH(bool, submit);
        QFETCH(QByteArray, reply);
        QFETCH(int, httpStatus);
        QFETCH(QString, message);
        AuthorRegistrationBackend backend;
        backend.answer(registrationJson(reply.constData()), httpStatus);
        Fixtures files;
        // A submit needs files that can be read: a missing one would fail before the request and
        // give a different message from the one under test.
        if (submit) {
            const auto params =
                applicationWith({bookDraft(QStringLiteral("Oromay"), files.image("c.png"))}, files.image("id.png"));
            QCOMPARE(failureOf(runTask(backend.repository->submit(params))), message);
        } else {
            QCOMPARE(failureOf(runTask(backend.repository->getStatus())), message);
        }
    }

    // ---- submit

    void aSubmitSendsEveryBooksFieldsInOrderThenTheFiles()
    {
        AuthorRegistrationBackend backend;
        backend.answer(registrationJson("{'success':true}"));
        Fixtures files;
        // The three books differ in their optional fields: this one sets none, the next sets them
        // all, and the third has a price and an empty edition.
        AuthorRegistrationBookDraft plain = bookDraft(QStringLiteral("Oromay"), files.image("one.png"));
        AuthorRegistrationBookDraft full = bookDraft(QStringLiteral("Fikir Eske Mekabir"), files.image("two.png"));
        full.category = QStringLiteral("History");
        full.language = QStringLiteral("Amharic");
        full.publicationYear = 2020;
        full.edition = QStringLiteral("Other");
        full.description = QStringLiteral("A love story");
        full.isNewReleased = true;
        // A whole price still goes out with a decimal, as "120.0" in the expected parts.
        full.price = 120;
        full.coauthorNames = QStringLiteral("Dawit Alemu");
        AuthorRegistrationBookDraft fraction = bookDraft(QStringLiteral("Highland Verses"), files.image("three.png"));
        fraction.price = 99.5;
        fraction.edition = QString(); // an empty choice is no edition
        AuthorRegistrationSubmitParams params =
            applicationWith({plain, full, fraction}, files.file("scan.PDF", "%PDF-1.4 id"));
        params.website = QStringLiteral("https://selam.example");

        SubmitAuthorRegistrationUseCase useCase(backend.repository);
        QVERIFY(valueOf(runTask(useCase.call(params))));
        const HttpRequest sent = backend.service.last(kAuthorRegistrationApi);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.queryValue("action"), QStringLiteral("submit"));
        // The applicant's fields come first, then each book's fields grouped by index, then the
        // files with the ID card ahead of the covers. Optional book fields that are unset are left
        // out, not sent empty. The explicit index therefore matters: the first book has no price,
        // yet the others keep [1] and [2], so each price stays with its book.
        const QStringList expected{
            "full_name=Selam Tesfaye",
            "pen_name=",
            "email=selam@example.com",
            "phone=0911223344",
            "bio=",
            "website=https://selam.example",
            "social_media=",
            "id_type=passport",
            "book_titles[0]=Oromay",
            "book_categories[0]=Fiction",
            "book_languages[0]=English",
            "book_is_new_released[0]=0",
            "book_titles[1]=Fikir Eske Mekabir",
            "book_categories[1]=History",
            "book_languages[1]=Amharic",
            "book_years[1]=2020",
            "book_editions[1]=Other",
            "book_descriptions[1]=A love story",
            "book_is_new_released[1]=1",
            "book_prices[1]=120.0",
            "book_coauthor_names[1]=Dawit Alemu",
            "book_titles[2]=Highland Verses",
            "book_categories[2]=Fiction",
            "book_languages[2]=English",
            "book_is_new_released[2]=0",
            "book_prices[2]=99.5",
            "id_card<-scan.PDF",
            "book_cover_images[0]<-one.png",
            "book_cover_images[1]<-two.png",
            "book_cover_images[2]<-three.png",
        };
        QCOMPARE(partsOf(sent), expected);
        // The lists were just found equal, so the entry's position in expected is also its
        // position among the parts. The content check shows the file's bytes arrive unchanged.
        QCOMPARE(sent.parts().at(expected.indexOf("id_card<-scan.PDF")).content, QByteArray("%PDF-1.4 id"));
    }

    void aFileThatCannotBeReadStopsTheSubmitBeforeAnythingIsSent()
    {
        // The service would accept the submit, so the failure can only come from reading the
        // files. The ID card and the first cover are readable and only the second cover is
        // missing, which shows that nothing goes out for the files that were fine. The message
        // names the file without its folder.
        AuthorRegistrationBackend backend;
        backend.answer(registrationJson("{'success':true}"));
        Fixtures files;
        const auto params = applicationWith({bookDraft(QStringLiteral("Oromay"), files.image("one.png")),
                                             bookDraft(QStringLiteral("Gone"), files.path("missing.png"))},
                                            files.image("id.png"));
        QCOMPARE(failureOf(runTask(backend.repository->submit(params))),
                 QStringLiteral("Could not read the file \"missing.png\"."));
        QCOMPARE(backend.service.requestsTo(kAuthorRegistrationApi).size(), 0);
    }

    // ---- state holder

    void theHolderLoadsSubmitsAndForgetsAnEarlierApplication()
    {
        AuthorRegistrationBackend backend;
        QByteArray statusReply = registrationJson("{'success':true,'registration':{'status':'rejected'}}");
        QByteArray submitReply = registrationJson("{'success':false,'message':'ID unreadable'}");
        // Both operations share one path, so the action picks the reply. The texts are captured by
        // reference: assigning to statusReply or submitReply later changes the next answer without
        // registering a new handler.
        backend.service.on(kAuthorRegistrationApi, [&](const HttpRequest &request) {
            const bool isStatus = request.queryValue(QStringLiteral("action")) == QLatin1String("status");
            return HttpReply::text(isStatus ? statusReply : submitReply, 200, "application/json");
        });
        auto bloc = std::make_shared<AuthorRegistrationBloc>(
            std::make_shared<GetAuthorRegistrationStatusUseCase>(backend.repository),
            std::make_shared<SubmitAuthorRegistrationUseCase>(backend.repository));
        // Attached before the first event, so it also catches the short loading state, which may
        // be gone by the time the wait below ends.
        StateRecorder recorder(*bloc);
        bloc->add(AuthorRegistrationLoadRequested{});
        QTRY_COMPARE(bloc->state().loadStatus, AuthorRegistrationLoadStatus::ready);
        QCOMPARE(recorder.states.first().loadStatus, AuthorRegistrationLoadStatus::loading);
        QVERIFY(bloc->state().registration && bloc->state().registration->isRejected());
        QVERIFY(bloc->state().canSubmit);

        Fixtures files;
        const auto params =
            applicationWith({bookDraft(QStringLiteral("Oromay"), files.image("c.png"))}, files.image("id.png"));
        bloc->add(AuthorRegistrationSubmitRequested{params});
        // No event loop has run since add, so the submitting state has to be set before add
        // returns.
        QCOMPARE(bloc->state().submitStatus, AuthorRegistrationSubmitStatus::submitting);
        QTRY_COMPARE(bloc->state().submitStatus, AuthorRegistrationSubmitStatus::failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("ID unreadable")));
        // A refused submit leaves the way open for another try with the same params.
        QVERIFY(bloc->state().canSubmit);

        submitReply = registrationJson("{'success':true}");
        bloc->add(AuthorRegistrationSubmitRequested{params});
        // The earlier error is cleared as the new submit starts, before its reply can arrive.
        QCOMPARE(bloc->state().errorMessage, std::nullopt);
        QTRY_COMPARE(bloc->state().submitStatus, AuthorRegistrationSubmitStatus::success);
        // The loaded application is still the rejected one, which by itself would allow a new one;
        // the accepted submit is what closes it, without a reload.
        QVERIFY(!bloc->state().canSubmit);
        // A submit leaves the loaded application alone.
        QCOMPARE(bloc->state().loadStatus, AuthorRegistrationLoadStatus::ready);
        QVERIFY(bloc->state().registration && bloc->state().registration->isRejected());

        // A reload without an application forgets the earlier one.
        statusReply = registrationJson("{'success':true,'registration':null}");
        bloc->add(AuthorRegistrationLoadRequested{});
        // Starting a load also resets the finished submit at once, not when the reply comes.
        QCOMPARE(bloc->state().submitStatus, AuthorRegistrationSubmitStatus::idle);
        // loadStatus was already ready before this reload, so the wait relies on add having moved
        // it away from that value. Otherwise it would pass at once, with the earlier application
        // still in place.
        QTRY_COMPARE(bloc->state().loadStatus, AuthorRegistrationLoadStatus::ready);
        QVERIFY(!bloc->state().registration);
        // The status reply decides again and replaces the false left by the accepted submit.
        QVERIFY(bloc->state().canSubmit);

        // The reply carries no text of its own, so the state shows the fallback for loading.
        statusReply = registrationJson("{'success':false}");
        bloc->add(AuthorRegistrationLoadRequested{});
        QTRY_COMPARE(bloc->state().loadStatus, AuthorRegistrationLoadStatus::failure);
        QCOMPARE(bloc->state().errorMessage,
                 std::optional<QString>(QStringLiteral("Failed to load registration status")));
        // Closes the bloc while the recorder, the reply texts and the backend it works with still
        // exist.
        bloc->close();
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
KIRU_TEST_GUILESS_MAIN(TestAuthorRegistrationData)
#include "tst_author_registration_data.moc"
