/*
 * Drives the author registration page inside the running app and checks what it shows, which input
 * it refuses and what it sends. A fixture answers the server requests and supplies fake pickers,
 * while free helper functions fill in the form through its widgets. The fixture's replies are
 * members read when a request arrives, so a test changes the next answer by assigning the member
 * before the action that causes the request. Picker answers follow the same order: they are set
 * first, then the pick is made. Results are read back from the page's widgets or from the requests
 * the fake service recorded.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/session/account_session.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/snack_bar.h"
#include "core/widgets/toggle_switch.h"
#include "features/author_registration/presentation/pages/author_registration_page.h"
#include "features/author_registration/presentation/widgets/author_registration_book_row.h"
#include "features/author_registration/presentation/widgets/author_registration_form.h"
#include "features/author_registration/presentation/widgets/author_registration_status_view.h"
#include "features/author_registration/presentation/widgets/id_card_source_sheet.h"
#include "features/profile/account_app_fixture.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Loading the status and submitting share this path; the "action" query value tells them apart,
// both when answering and when counting requests.
const QString kRegistrationApi = QStringLiteral("/api/author-registration-api.php");

// A null registration is the reply for a user who has not applied; otherwise pass an object from
// application().
QJsonObject statusWith(const QJsonValue &registration)
{
    return {{"success", true}, {"registration", registration}};
}

// Builds one registration record. An entry in changes replaces the default of the same key or adds
// a new one: {"created_at", ""} blanks the date, and {"admin_notes", ...} adds a key the defaults
// do not have.
QJsonObject application(const QString &status, const QJsonObject &changes = {})
{
    QJsonObject registration{{"registration_id", 41},
                             {"status", status},
                             {"full_name", "Selam Tesfaye"},
                             {"created_at", "2026-11-28 10:42:00"}};
    // insert() overwrites an existing key, which is what lets a change win over a default.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        registration.insert(it.key(), it.value());
    return registration;
}

// The whole app signed in as user 7 with the registration endpoint as a test
// sets it, and pickers that answer from the test (the image picker hands
// back copies, as the desktop one does).
struct RegistrationApp : WholeAppFixture {
    // The handlers capture this, so the fixture has to stay where it was built and must not be
    // copied or moved. They are registered before start(), so that requests made while the app
    // comes up already find an answer. The pickers exist by then too, as member initializers run
    // before the constructor body.
    explicit RegistrationApp(QJsonObject status = statusWith(QJsonValue::Null), QJsonObject user = accountUserJson())
        : statusReply(std::move(status)), meUser(std::move(user))
    {
        service.on(QStringLiteral("/api/me.php"), [this](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"user", meUser}});
        });
        service.reply(QStringLiteral("/api/notifications.php"), {{"success", true}, {"notifications", QJsonArray()}});
        // Any action other than "status" gets submitReply. Both replies are read on each call, not
        // when the handler is registered, so a test can change them between two requests.
        service.on(kRegistrationApi, [this](const HttpRequest &request) {
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("status"))
                return HttpReply::json(statusReply);
            return HttpReply::json(submitReply);
        });
        // With copies on, the path the form holds is not the path of the test's own picture; the
        // clean-up test depends on that difference.
        picker->makesCopies = true;
        // The app is given the same picker objects the test holds, so answers set here reach the
        // form and the requests it makes can be read back.
        start(true, [this](ContainerConfig &config) {
            config.imagePicker = picker;
            config.filePicker = files;
        });
    }

    // Returns once the page has loaded its content. A test that expects the load to fail has to go
    // to the route itself, as this wait would time out.
    AuthorRegistrationPage *openPage()
    {
        AuthorRegistrationPage *page = open<AuthorRegistrationPage>(QStringLiteral("/author/register"));
        // QTRY_VERIFY leaves its function with a bare return, which does not compile in one that
        // returns a pointer, hence the lambda. On a timeout the failure is recorded and only the
        // lambda is left, so the caller still gets the page pointer.
        [&] { QTRY_VERIFY(page && page->statusBody()->status() == BodyStatus::content); }();
        return page;
    }

    // Filters the recorded requests by action, because status loads go to the same path and would
    // otherwise be counted as submits. The order of sending is kept, so at(0) is the first attempt
    // and at(1) the second.
    QList<HttpRequest> submitted() const
    {
        QList<HttpRequest> sent;
        for (const HttpRequest &request : service.requestsTo(kRegistrationApi)) {
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("submit"))
                sent.append(request);
        }
        return sent;
    }
    // Cast to int so that QCOMPARE and QTRY_COMPARE see the same type as the plain number they
    // compare it with.
    int submits() const { return int(submitted().size()); }

    QJsonObject statusReply;
    QJsonObject meUser;
    // Submits are accepted unless a test assigns a refusal.
    QJsonObject submitReply{{"success", true}};
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    std::shared_ptr<FakeFilePicker> files = std::make_shared<FakeFilePicker>();
    Fixtures fixtures;
};

// Presses the ID card tile and picks a row of the sheet ("image" or "pdf").
void pickIdCard(RegistrationApp &f, AuthorRegistrationForm *form, const QString &source)
{
    pressShown(form->idCardTile());
    IdCardSourceSheet *sheet = nullptr;
    // The assignment sits inside the condition so that the lookup is repeated on each try until
    // the sheet exists and is visible. If it times out, only this helper returns and the calling
    // test runs on.
    QTRY_VERIFY((sheet = f.app->findChild<IdCardSourceSheet *>()) && sheet->isVisible());
    // Any source other than "pdf" takes the image row.
    const QString row =
        source == QLatin1String("pdf") ? QStringLiteral("idCardFromPdf") : QStringLiteral("idCardFromImage");
    pressShown(sheet->findChild<QWidget *>(row));
}

// Picks a generated picture as the ID card and returns once the form holds it, so callers can read
// the card's path straight away.
void pickIdPicture(RegistrationApp &f, AuthorRegistrationForm *form, const QString &name)
{
    // The answer has to be in place before the sheet's row is pressed, since that press is what
    // asks the picker.
    f.picker->answer({f.fixtures.image(name, 320, 200)});
    pickIdCard(f, form, QStringLiteral("image"));
    // The form shows the picture's original name even though its path leads to the picker's copy,
    // so the name is what can be compared here.
    QTRY_COMPARE(form->idCardName(), std::optional<QString>(name));
}

// Sets the title and, when asked, the category and cover; passing false leaves that part unset,
// for tests of missing fields. The title also names the cover file, for example "Oromay.png", so
// books with different titles get different files.
void fillBook(RegistrationApp &f, AuthorRegistrationBookRow *book, const QString &title, bool category, bool cover)
{
    book->titleField()->setText(title);
    if (category)
        chooseEntry(book->categoryField()->comboBox(), QStringLiteral("Fiction"));
    if (cover) {
        f.picker->answer({f.fixtures.image(title + QStringLiteral(".png"))});
        // The cover picker is called directly, with no sheet in between, unlike the ID card. The
        // wait after it makes sure the cover is set before the caller submits.
        book->coverPicker()->addPictures();
        QTRY_VERIFY(book->coverPath().has_value());
    }
}

// Everything an application needs, with one complete book.
void fillApplication(RegistrationApp &f, AuthorRegistrationForm *form)
{
    // Name and email are not set here because the page has already filled them from the signed-in
    // account.
    chooseEntry(form->idTypeField()->comboBox(), QStringLiteral("passport"));
    pickIdPicture(f, form, QStringLiteral("id.jpg"));
    fillBook(f, form->books().first(), QStringLiteral("Oromay"), true, true);
}

// Lists the names in the order the parts were sent, so callers can check the order as well as
// whether a part is there at all.
QStringList partNames(const HttpRequest &request)
{
    QStringList names;
    for (const MultipartPart &part : request.parts())
        names.append(part.name);
    return names;
}

} // namespace

// Each test slot builds its own RegistrationApp, so no page, reply or picker state passes from one
// test or data row to the next. A slot whose name ends in _data supplies the rows for the slot of
// the same name without that ending.
class TestAuthorRegistrationPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test and points QStandardPaths at test locations, so that the app
    // under test does not write among the user's real files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- what the page shows

    void aPendingOrApprovedApplicationShowsItsCard_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("title");
        QTest::newRow("pending") << "pending"
                                 << "2026-11-28 10:42:00"
                                 << "Application under review";
        QTest::newRow("pending, no date") << "pending"
                                          << ""
                                          << "Application under review";
        QTest::newRow("approved") << "approved"
                                  << "2026-11-28 10:42:00"
                                  << "You are an approved author";
        QTest::newRow("approved, no date") << "approved"
                                           << ""
                                           << "You are an approved author";
    }
    void aPendingOrApprovedApplicationShowsItsCard()
    {
        QFETCH(QString, status);
        QFETCH(QString, createdAt);
        QFETCH(QString, title);
        // The date is replaced even when it equals the default, so one line serves both the dated
        // and the undated rows.
        RegistrationApp f(statusWith(application(status, {{"created_at", createdAt}})));
        AuthorRegistrationPage *page = f.openPage();
        AuthorRegistrationStatusView *card = page->statusView();
        // Checked before the card is used below. The card and the form exclude each other: with
        // the card shown there is no form object, and the submit bar is hidden.
        QVERIFY(card);
        QVERIFY(!page->form());
        QVERIFY(!page->submitBar()->isVisible());
        QCOMPARE(card->title(), title);
        // An empty date means no label at all, not a label with nothing after "Submitted: ". When
        // there is one, the server's text appears unchanged, as in "Submitted: 2026-11-28
        // 10:42:00".
        QCOMPARE(card->submittedLabel() != nullptr, !createdAt.isEmpty());
        if (card->submittedLabel())
            QCOMPARE(card->submittedLabel()->text(), QStringLiteral("Submitted: ") + createdAt);
        const bool approved = status == QLatin1String("approved");
        QCOMPARE(card->catalogButton() != nullptr, approved);
        QCOMPARE(card->text(),
                 approved ? QStringLiteral("Congratulations! Your author registration was approved. You can manage "
                                           "your catalog and run presales.")
                          : QStringLiteral("Your application is being reviewed. You will be notified once it is "
                                           "processed."));
        // Saved for the dated rows alone, so that the two rows of one status do not both write the
        // same snapshot name.
        if (!createdAt.isEmpty())
            saveSnapshot(f.app.get(), QStringLiteral("author_registration_") + status);
        // Comes last because the press leaves the page for the author's books.
        if (approved) {
            pressShown(card->catalogButton());
            QTRY_COMPARE(f.router().location(), QStringLiteral("/author/books"));
        }
    }

    void anyOtherApplicationShowsTheForm_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("banner"); // empty: none
        QTest::newRow("none") << statusWith(QJsonValue::Null) << "";
        // The status is matched with regard to case: "Approved" is not "approved", so the user
        // gets the form, and without a banner since it is not "rejected" either.
        QTest::newRow("Approved with a capital") << statusWith(application("Approved")) << "";
        QTest::newRow("rejected with notes")
            << statusWith(application("rejected", {{"admin_notes", "The ID photo was too blurry."}}))
            << "Previous registration was not approved: The ID photo was too blurry.";
        // Notes made up of spaces and line breaks count as no notes, so the banner uses the
        // general sentence and does not end in a bare colon.
        QTest::newRow("rejected, blank notes") << statusWith(application("rejected", {{"admin_notes", "  \n "}}))
                                               << "Previous registration was not approved. You can submit again "
                                                  "below.";
        QTest::newRow("rejected, no notes") << statusWith(application("rejected"))
                                            << "Previous registration was not approved. You can submit again "
                                               "below.";
    }
    void anyOtherApplicationShowsTheForm()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, banner);
        RegistrationApp f(reply);
        AuthorRegistrationPage *page = f.openPage();
        QVERIFY(page->form());
        QVERIFY(!page->statusView());
        QCOMPARE(page->rejectionText(), banner);
        QVERIFY(page->submitBar()->isVisible());
        QCOMPARE(page->submitBar()->buttonText(), QStringLiteral("Submit registration"));
        // The row's tag selects which case is saved as a picture; the remaining rows are checked
        // without one.
        if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("rejected with notes"))
            saveSnapshot(f.app.get(), "author_registration_rejected");
        if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("none"))
            saveSnapshot(f.app.get(), "author_registration_form");
    }

    void aFailedLoadShowsItsMessageAndRetries()
    {
        RegistrationApp f(QJsonObject{{"success", false}, {"message", "Service resting"}});
        // Goes to the route directly because openPage() waits for content, and this load ends in a
        // failure.
        f.router().go(QStringLiteral("/author/register"));
        AuthorRegistrationPage *page = nullptr;
        QTRY_VERIFY((page = f.page<AuthorRegistrationPage>()) && page->statusBody()->status() == BodyStatus::failure);
        QCOMPARE(page->statusBody()->findChild<QLabel *>(QStringLiteral("errorMessage"))->text(),
                 QStringLiteral("Service resting"));
        QVERIFY(!page->submitBar()->isVisible());
        // Has to change before the press below: the retry sends a new status request, and the
        // handler answers with whatever statusReply holds at that moment.
        f.statusReply = statusWith(application("pending"));
        pressShown(page->statusBody()->findChild<QPushButton *>(QStringLiteral("retryButton")));
        QTRY_VERIFY(page->statusView());
    }

    // ---- the form

    void theProfileFillsOnlyEmptyFieldsOnce_data()
    {
        // A QJsonValue column, so that a null phone and an empty string can both be tried; both
        // must leave the field empty.
        QTest::addColumn<QJsonValue>("phone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a phone") << QJsonValue("0911223344") << "0911223344";
        QTest::newRow("no phone") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("an empty phone") << QJsonValue("") << "";
    }
    void theProfileFillsOnlyEmptyFieldsOnce()
    {
        QFETCH(QJsonValue, phone);
        QFETCH(QString, shown);
        QJsonObject user = accountUserJson();
        user.insert("phone", phone);
        RegistrationApp f(statusWith(QJsonValue::Null), user);
        AuthorRegistrationPage *page = f.openPage();
        AuthorRegistrationForm *form = page->form();
        QCOMPARE(form->fullNameField()->text(), QStringLiteral("sample Reader"));
        QCOMPARE(form->emailField()->text(), QStringLiteral("reader@kirubooks.test"));
        QCOMPARE(form->phoneField()->text(), shown);
        // Values filled in from the profile do not count as the user's changes, so leaving the
        // untouched page needs no question.
        QVERIFY(!page->guard()->isDirty());

        // A form whose fields were typed into before the profile arrived.
        auto typed = std::make_unique<AuthorRegistrationForm>();
        typed->fullNameField()->setText(QStringLiteral("Selam Tesfaye"));
        typed->phoneField()->setText(QStringLiteral("0922000000"));
        // The account is already loaded, as the page was opened above, so the separate form can be
        // filled from the same data.
        const std::shared_ptr<const AccountSummary> account = f.container->get<AccountSession>()->account();
        QVERIFY(account);
        typed->prefillFrom(*account);
        QCOMPARE(typed->fullNameField()->text(), QStringLiteral("Selam Tesfaye"));
        QCOMPARE(typed->phoneField()->text(), QStringLiteral("0922000000"));
        // The email was the one field of the three still empty, so it alone is taken from the
        // account; the typed name and phone stay.
        QCOMPARE(typed->emailField()->text(), QStringLiteral("reader@kirubooks.test"));
        // Filling in also sets the state that later changes are measured against: the form is
        // clean here although two fields were typed into before.
        QVERIFY(!typed->isDirty());
        // Emptying the email and filling in again shows that it happens once per form: a field the
        // user has cleared must not come back, and clearing it counts as a change.
        typed->emailField()->setText(QString());
        typed->prefillFrom(*account);
        QCOMPARE(typed->emailField()->text(), QString());
        QVERIFY(typed->isDirty());
    }

    void booksAreAddedRemovedAndRenumbered()
    {
        RegistrationApp f;
        AuthorRegistrationForm *form = f.openPage()->form();
        QCOMPARE(form->books().size(), 1);
        // A single row offers no remove button, because an application keeps at least one book.
        QVERIFY(!form->books().first()->removeButton()->isVisible());
        QCOMPARE(form->books().first()->title(), QStringLiteral("Book #1"));

        pressShown(form->addBookButton());
        pressShown(form->addBookButton());
        QCOMPARE(form->books().size(), 3);
        for (AuthorRegistrationBookRow *book : form->books())
            QTRY_VERIFY(book->removeButton()->isVisible());
        // The titles mark the rows, so that after a removal the test can tell which ones are left.
        // The first row stays blank.
        form->books().at(1)->titleField()->setText(QStringLiteral("Second"));
        form->books().at(2)->titleField()->setText(QStringLiteral("Third"));
        QVERIFY(form->isDirty());

        // Removing the first of three moves the others up: "Second" goes from Book #2 to Book #1
        // and "Third" from Book #3 to Book #2. The headings follow the position while the typed
        // text stays with its row.
        pressShown(form->books().first()->removeButton());
        QCOMPARE(form->books().size(), 2);
        QCOMPARE(form->books().at(0)->title(), QStringLiteral("Book #1"));
        QCOMPARE(form->books().at(0)->titleField()->text(), QStringLiteral("Second"));
        QCOMPARE(form->books().at(1)->title(), QStringLiteral("Book #2"));
        QCOMPARE(form->books().at(1)->titleField()->text(), QStringLiteral("Third"));
        pressShown(form->books().at(1)->removeButton());
        QCOMPARE(form->books().size(), 1);
        QTRY_VERIFY(!form->books().first()->removeButton()->isVisible());
        // The last row stays.
        form->removeBook(0);
        // The call goes past the hidden button, so it is the form itself that refuses to drop the
        // last row.
        QCOMPARE(form->books().size(), 1);
    }

    void anIdCardIsPreviewedOnlyWhenItIsAPicture_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("preview");
        // The capital extension checks that a PDF is treated as one, without a preview, however
        // its name is written.
        QTest::newRow("scan.PDF") << "pdf"
                                  << "scan.PDF" << false;
        QTest::newRow("id.jpg") << "image"
                                << "id.jpg" << true;
    }
    void anIdCardIsPreviewedOnlyWhenItIsAPicture()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(bool, preview);
        RegistrationApp f;
        AuthorRegistrationPage *page = f.openPage();
        AuthorRegistrationForm *form = page->form();
        QCOMPARE(form->idCardTile()->secondLine(), QStringLiteral("Upload ID card (JPG, PNG, or PDF)"));
        if (source == QLatin1String("pdf")) {
            const QString path = f.fixtures.file(name, "%PDF-1.4");
            // The 8 matches the eight characters of "%PDF-1.4" written to the file.
            f.files->answer(PickedFile{path, name, 8});
            pickIdCard(f, form, source);
            // A PDF is held under the very path the file picker returned, unlike a picture, for
            // which the image picker hands back a copy.
            QTRY_COMPARE(form->idCardPath(), std::optional<QString>(path));
            QCOMPARE(f.files->requests.last(), QStringList{"pdf"});
        } else {
            pickIdPicture(f, form, name);
            QCOMPARE(f.picker->requests.last().options.quality, 85);
        }
        QCOMPARE(form->idCardTile()->secondLine(), name);
        QTRY_COMPARE(form->idCardPreview()->isVisible(), preview);
        QVERIFY(page->guard()->isDirty());
        if (preview) {
            auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("authorRegistrationScroll"));
            scroll->ensureWidgetVisible(form->idCardPreview());
            saveSnapshot(f.app.get(), "author_registration_id_picture");
            // A second book makes the rows show their remove buttons in the snapshot. It is left
            // in place, as the checks below concern the ID card alone.
            pressShown(form->addBookButton());
            scroll->ensureWidgetVisible(form->books().first()->newReleaseSwitch());
            saveSnapshot(f.app.get(), "author_registration_books");
        }

        // A cancelled pick, or a dismissed sheet, keeps the card.
        f.picker->answer({});
        pickIdCard(f, form, QStringLiteral("image"));
        // Waits until the image picker has really been asked, or the checks below could pass
        // before the cancelled pick has happened. A picture card already used one request, so the
        // count is 2; a PDF card came from the file picker, so it is 1.
        QTRY_COMPARE(f.picker->requests.size(), preview ? 2 : 1);
        pressShown(form->idCardTile());
        QTRY_VERIFY(f.app->findChild<IdCardSourceSheet *>() && f.app->findChild<IdCardSourceSheet *>()->isVisible());
        QTest::keyClick(f.app->findChild<IdCardSourceSheet *>(), Qt::Key_Escape);
        // The sheet may be deleted or just hidden when it closes; either one counts as dismissed.
        QTRY_VERIFY(!f.app->findChild<IdCardSourceSheet *>() || !f.app->findChild<IdCardSourceSheet *>()->isVisible());
        QCOMPARE(form->idCardName(), std::optional<QString>(name));
        QCOMPARE(form->idCardPreview()->isVisible(), preview);
    }

    void aPriceMustBeBlankOrAnAmount_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("error"); // empty: sent
        QTest::newRow("abc") << "abc"
                             << "Enter a valid number";
        // A thousands comma makes the text no number: "1,500" is refused rather than read as 1500
        // or cut down to 1.
        QTest::newRow("1,500") << "1,500"
                               << "Enter a valid number";
        QTest::newRow("-5") << "-5"
                            << "Cannot be negative";
        QTest::newRow("blank") << "  "
                               << "";
    }
    void aPriceMustBeBlankOrAnAmount()
    {
        QFETCH(QString, price);
        QFETCH(QString, error);
        RegistrationApp f;
        AuthorRegistrationPage *page = f.openPage();
        AuthorRegistrationForm *form = page->form();
        // All else is complete, so the price is the one thing that can hold the submit back.
        fillApplication(f, form);
        form->books().first()->priceField()->setText(price);
        pressShown(page->submitBar()->button());
        if (!error.isEmpty()) {
            QCOMPARE(form->books().first()->priceField()->shownError(), error);
            QTest::qWait(50); // nothing to wait for: a submit would have been sent at once
            QCOMPARE(f.submits(), 0);
            return;
        }
        QTRY_COMPARE(f.submits(), 1);
        // A price of spaces is valid, and its part is left out of the request altogether rather
        // than sent empty or as zero.
        QVERIFY(!partNames(f.submitted().first()).contains("book_prices[0]"));
    }

    // ---- submitting

    void theChecksStopAtTheFirstProblem_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("snack"); // empty: the field shows it
        QTest::newRow("a required field") << "full name"
                                          << "";
        QTest::newRow("the ID type") << "id type"
                                     << "Please select an ID type";
        QTest::newRow("the ID card") << "id card"
                                     << "Please upload your ID card";
        QTest::newRow("book 2's category") << "category 2"
                                           << "Book #2: category is required";
        QTest::newRow("book 2's cover") << "cover 2"
                                        << "Book #2: cover image is required";
    }
    void theChecksStopAtTheFirstProblem()
    {
        QFETCH(QString, missing);
        QFETCH(QString, snack);
        RegistrationApp f;
        AuthorRegistrationPage *page = f.openPage();
        AuthorRegistrationForm *form = page->form();
        // Each step below is skipped or spoiled only when its row names it, so a single thing is
        // missing per run and the message can be traced to it.
        if (missing != QLatin1String("id type"))
            chooseEntry(form->idTypeField()->comboBox(), QStringLiteral("national_id"));
        if (missing != QLatin1String("id card"))
            pickIdPicture(f, form, QStringLiteral("id.jpg"));
        // The first book is complete; the second misses its category or cover.
        fillBook(f, form->books().first(), QStringLiteral("Oromay"), true, true);
        // The gap is in the second book, to show that the check goes past the first and that the
        // message counts from one: index 1 is reported as "Book #2".
        pressShown(form->addBookButton());
        fillBook(f, form->books().at(1), QStringLiteral("Highland Verses"), missing != QLatin1String("category 2"),
                 missing != QLatin1String("cover 2"));
        // The name was filled in from the profile, so it has to be overwritten. Spaces alone must
        // count as missing.
        if (missing == QLatin1String("full name"))
            form->fullNameField()->setText(QStringLiteral("  "));
        pressShown(page->submitBar()->button());
        if (snack.isEmpty())
            QCOMPARE(form->fullNameField()->shownError(), QStringLiteral("Full legal name is required"));
        else
            QTRY_COMPARE(currentSnackBarText(f.app.get()), snack);
        QTest::qWait(50); // nothing to wait for: a submit would have been sent at once
        QCOMPARE(f.submits(), 0);
    }

    void aSubmitShowsTheSnackThenThePendingCard()
    {
        RegistrationApp f;
        AuthorRegistrationPage *page = f.openPage();
        AuthorRegistrationForm *form = page->form();
        fillApplication(f, form);
        form->books().first()->priceField()->setText(QStringLiteral("120"));
        QTest::mouseClick(form->books().first()->newReleaseSwitch(), Qt::LeftButton);
        // Set before the submit, so that a status load following it finds the pending application
        // and not the empty reply the test began with.
        f.statusReply = statusWith(application("pending"));
        // The checks right after this press do not wait, on purpose: the saving state lasts only
        // until the reply is handled, and a wait could miss it.
        pressShown(page->submitBar()->button());
        // The files upload while the window answers: the page says so and
        // asks before it is left.
        QCOMPARE(page->submitBar()->buttonText(), QStringLiteral("Submitting…"));
        QVERIFY(page->guard()->isSaving());
        QVERIFY(!form->addBookButton()->isEnabled());
        QVERIFY(!form->idCardTile()->isEnabled());
        QTRY_COMPARE(currentSnackBarText(f.app.get()),
                     QStringLiteral("Registration submitted. We will review your application soon."));
        QCOMPARE(currentSnackBarTone(f.app.get()), SnackBarTone::success);
        QTRY_VERIFY(page->statusView());
        QCOMPARE(page->statusView()->title(), QStringLiteral("Application under review"));
        QVERIFY(!page->guard()->isDirty());
        QVERIFY(!page->guard()->isSaving());

        QCOMPARE(f.submits(), 1);
        const HttpRequest sent = f.submitted().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.field("full_name"), QStringLiteral("sample Reader"));
        QCOMPARE(sent.field("id_type"), QStringLiteral("passport"));
        // The typed "120" is sent as "120.0", so the price is read as a number and written out
        // again, not passed on as text.
        QCOMPARE(sent.field("book_prices[0]"), QStringLiteral("120.0"));
        QCOMPARE(sent.field("book_is_new_released[0]"), QStringLiteral("1"));
        // The test chose no language; this is the value a new row starts with.
        QCOMPARE(sent.field("book_languages[0]"), QStringLiteral("English"));
        const QStringList names = partNames(sent);
        // The files come after all the text fields, the ID card ahead of the cover. mid(size - 2)
        // takes the last two names, so a part added behind them would fail here.
        QCOMPARE(names.mid(names.size() - 2), (QStringList{"id_card", "book_cover_images[0]"}));
    }

    void aRefusedSubmitKeepsTheFormAndItsFiles()
    {
        RegistrationApp f;
        f.submitReply = {{"success", false}, {"message", "The ID photo is unreadable"}};
        AuthorRegistrationPage *page = f.openPage();
        AuthorRegistrationForm *form = page->form();
        fillApplication(f, form);
        // Kept from before the submit, to show that the refusal neither clears nor replaces the
        // chosen files.
        const std::optional<QString> idCard = form->idCardPath();
        const std::optional<QString> cover = form->books().first()->coverPath();
        pressShown(page->submitBar()->button());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("The ID photo is unreadable"));
        QCOMPARE(currentSnackBarTone(f.app.get()), SnackBarTone::error);
        // The form is read only once the bar is idle again, because its controls are disabled
        // while the submit runs.
        QTRY_VERIFY(!page->submitBar()->isBusy());
        // Compares pointers: the same form object has to survive, as a rebuilt one would have lost
        // what the user entered.
        QCOMPARE(page->form(), form);
        QCOMPARE(form->idCardPath(), idCard);
        // The path alone is not enough: the picker's copy must still be on disk, or the next
        // submit would have no file to read.
        QVERIFY(idCard && QFile::exists(*idCard));
        QCOMPARE(form->books().first()->coverPath(), cover);
        QCOMPARE(form->books().first()->titleField()->text(), QStringLiteral("Oromay"));
        QCOMPARE(form->idType(), std::optional<QString>(QStringLiteral("passport")));
        QVERIFY(page->guard()->isDirty());
        QVERIFY(form->addBookButton()->isEnabled());

        // The user may send it again as it is.
        f.submitReply = {{"success", true}};
        pressShown(page->submitBar()->button());
        QTRY_COMPARE(f.submits(), 2);
        // The same names in the same order show that no field or file was lost. The last part is
        // the book's cover, so comparing its content shows that the picture was sent in full the
        // second time too.
        QCOMPARE(partNames(f.submitted().at(1)), partNames(f.submitted().at(0)));
        QCOMPARE(f.submitted().at(1).parts().last().content, f.submitted().at(0).parts().last().content);
    }

    void theIdPicturesCopyIsGoneOnceThePageCloses()
    {
        RegistrationApp f;
        AuthorRegistrationForm *form = f.openPage()->form();
        pickIdPicture(f, form, QStringLiteral("first.jpg"));
        const QString first = *form->idCardPath();
        // Makes sure the form holds the picker's copy; otherwise the checks below would be about
        // the user's own picture.
        QVERIFY(first != f.fixtures.path("first.jpg"));
        // A picture that replaces it takes its copy away at once.
        pickIdPicture(f, form, QStringLiteral("second.jpg"));
        // Copied out now because the form goes away with its page; it must not be used after the
        // route changes below.
        const QString second = *form->idCardPath();
        QVERIFY(!QFile::exists(first));
        QVERIFY(QFile::exists(second));

        f.router().go(QStringLiteral("/profile"));
        // Waits, because the page may be taken down a little after the route has changed.
        QTRY_VERIFY(!QFile::exists(second));
        // Each copy is handed back exactly once and in order: the first when it was replaced, the
        // second when the page closed. A repeated or missing discard would change this list.
        QCOMPARE(f.picker->discarded, (QStringList{first, second}));
        // The user's own files stay.
        QVERIFY(QFile::exists(f.fixtures.path("first.jpg")));
        QVERIFY(QFile::exists(f.fixtures.path("second.jpg")));
    }
};

// The class with Q_OBJECT lives in this .cpp, so the generated .moc is included by hand, and after
// the class it refers to.
KIRU_TEST_MAIN(TestAuthorRegistrationPages)
#include "tst_author_registration_pages.moc"
