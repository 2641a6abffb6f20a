/*
 * Drives the page for creating a presale through its widgets, with the service's answers and the
 * picked pictures supplied by a fixture, and checks both what is shown and what is sent. Answers
 * and the terms flag are set before the page opens, because it asks for the author and terms
 * status on opening. openCreate stops at whichever gate those answers lead to; openForm goes on to
 * the form, and fillValid gives a complete entry that a test then spoils or submits. Results are
 * read from the widgets, the bloc's state and the requests the fixture recorded.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/pages/catalog_list_pages.h"
#include "features/presales/presentation/pages/presale_create_page.h"
#include "features/presales/presentation/widgets/presale_create_fields.h"
#include "features/presales/presentation/widgets/presale_date_dialog.h"
#include "presale_author_fixture.h"
#include "support/manual_view_clock.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Opens the page above "My presales", so Back has somewhere to go; the
// outcome is what the page closed with.
std::shared_ptr<Outcome<QVariant>> openCreate(AuthorPresaleFixture &f, PresaleCreatePage *&page)
{
    f.open<MyPresalesPage>(QStringLiteral("/my-presales"));
    // Started and not waited for: the result comes when the page closes, so waiting here would
    // block the test before it could touch the page.
    auto closed = startTask(f.router().pushForResult(QStringLiteral("/presales/create")));
    // The QTRY macros leave a failed check with a bare return, which a function that returns a
    // value cannot contain, so they sit in a void lambda. The same trick serves openForm.
    [&] {
        QTRY_VERIFY((page = f.page<PresaleCreatePage>()) != nullptr && page->isVisible());
        QTRY_COMPARE(page->bloc().state().initStatus, PresaleCreateInitStatus::ready);
    }();
    return closed;
}

// Goes straight to the form by having the terms accepted beforehand; the fixture's own answer to
// the author check already passes. The closing outcome is dropped, so a test that needs it calls
// openCreate itself.
PresaleCreateFields *openForm(AuthorPresaleFixture &f, PresaleCreatePage *&page)
{
    f.termsAccepted = true;
    openCreate(f, page);
    [&] { QTRY_VERIFY(page->fields() && page->fields()->isVisible()); }();
    return page->fields();
}

// Replaces the field's text through key events, so validators and change handlers run as they do
// for a user. An empty text leaves the field empty.
void typeInto(KiruTextField *field, const QString &text)
{
    // Key clicks add to what is there: without this, typing "0" after fillValid's "300" would give
    // a price with both in it.
    field->setText(QString());
    QTest::keyClicks(field->editor(), text);
}

// Picks a day in the date dialog the field opens.
void pickDate(PresaleCreateFields *fields, const QDate &date)
{
    // The dialog is looked up again at each step because the fields object holds one only while it
    // is open. The last wait, for a null dialog, makes sure the choice has been taken over before
    // the caller goes on.
    fields->pickDate();
    QTRY_VERIFY(fields->dateDialog() && fields->dateDialog()->isVisible());
    fields->dateDialog()->calendar()->setSelectedDate(date);
    QTest::mouseClick(fields->dateDialog()->findChild<QPushButton *>(QStringLiteral("presaleDateOk")), Qt::LeftButton);
    QTRY_VERIFY(!fields->dateDialog());
}

// A form the service would take: title, category, price and a date.
void fillValid(PresaleCreateFields *fields)
{
    // The blanks around the title are deliberate: the sending test expects "Market Day" in the
    // request, while the refusal test expects the field to keep them.
    typeInto(fields->titleField(), QStringLiteral(" Market Day "));
    chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
    typeInto(fields->presalePriceField(), QStringLiteral("300"));
    pickDate(fields, QDate::currentDate().addDays(40));
}

// Keeps the parts in the order they were sent, so a comparison with a list checks the order as
// well as the names.
QStringList partNames(const HttpRequest &request)
{
    QStringList names;
    for (const MultipartPart &part : request.parts())
        names << part.name;
    return names;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for its namesake. Each test builds its own fixture, so no answers, requests or pages carry over
// from one row to the next.
class TestPresaleCreatePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the two gates
    void theGatesStandInOrder_data()
    {
        QTest::addColumn<int>("authorCheck"); // 0 author, 1 not an author, 2 no answer, 3 refused
        QTest::addColumn<bool>("terms");
        QTest::addColumn<QString>("shown");
        // A lost or refused author check ends at the same gate as a plain "not an author": without
        // a clear yes the form stays shut. The author rows have the terms accepted, so the terms
        // cannot be what holds them back.
        QTest::newRow("not an author") << 1 << true << "presaleAuthorGate";
        QTest::newRow("author check lost") << 2 << true << "presaleAuthorGate";
        QTest::newRow("author check refused") << 3 << true << "presaleAuthorGate";
        QTest::newRow("terms pending") << 0 << false << "presaleTermsGate";
        QTest::newRow("author with terms") << 0 << true << "presaleCreateForm";
    }
    void theGatesStandInOrder()
    {
        QFETCH(int, authorCheck);
        QFETCH(bool, terms);
        QFETCH(QString, shown);
        AuthorPresaleFixture f;
        f.termsAccepted = terms;
        // Value 0 has no branch, since the fixture already answers as for an author. The other
        // three cover a proper "no", a connection that drops without a reply, and a status 500
        // with a message.
        if (authorCheck == 1)
            f.reply("author_status", {{"success", true}, {"is_author", false}});
        if (authorCheck == 2)
            f.answers.insert(QStringLiteral("author_status"), [](const HttpRequest &) { return HttpReply::dropped(); });
        if (authorCheck == 3)
            f.reply("author_status", {{"success", false}, {"message", "Server busy"}}, 500);
        PresaleCreatePage *page = nullptr;
        openCreate(f, page);
        QWidget *view = nullptr;
        // The gates and the form are told apart by object name. The assignment inside the
        // condition looks the widget up again on each try, as it may not exist yet on the first.
        QTRY_VERIFY((view = page->findChild<QWidget *>(shown)) != nullptr && view->isVisible());
        // The bar belongs to the form alone.
        QCOMPARE(page->submitBar() != nullptr, shown == QLatin1String("presaleCreateForm"));
        // Both checks are asked, whatever the first answered.
        QCOMPARE(f.actionCount(QStringLiteral("terms_status")), 1);
        // The terms are asked for by type, and this page must ask for the author's, not another
        // type such as the buyer's.
        QCOMPARE(f.lastOf(QStringLiteral("terms_status")).queryValue(QStringLiteral("type")), QStringLiteral("author"));
        // Not being an author is an ordinary answer and not an error, so the gate appears without
        // a snack bar. The lost and refused checks are left out of this rule.
        if (authorCheck == 1) {
            QCOMPARE(currentSnackBarText(page), QString());
            saveSnapshot(f.app.get(), QStringLiteral("presale_create_author_gate"));
        }
        if (shown == QLatin1String("presaleTermsGate"))
            saveSnapshot(f.app.get(), QStringLiteral("presale_create_terms_gate"));
    }

    void theRegistrationGateOpensTheApplication()
    {
        AuthorPresaleFixture f;
        // The answer has success true with is_author false, so the gate comes from the answer
        // itself and not from a failed call.
        f.reply("author_status", {{"success", true}, {"is_author", false}});
        PresaleCreatePage *page = nullptr;
        openCreate(f, page);
        QPushButton *join = nullptr;
        QTRY_VERIFY((join = page->findChild<QPushButton *>(QStringLiteral("presaleRegisterAuthor"))) != nullptr);
        pressShown(join);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/author/register"));
    }

    void acceptingShowsTheFormAtOnce()
    {
        AuthorPresaleFixture f;
        // The delay holds the reply back long enough to see the button disabled. With an instant
        // reply the gate could be gone before the check below looked at it.
        f.acceptReply.delayMs = 300;
        PresaleCreatePage *page = nullptr;
        openCreate(f, page);
        QTRY_VERIFY(page->acceptButton() && page->acceptButton()->isVisible());
        QTest::mouseClick(page->acceptButton(), Qt::LeftButton);
        // One acceptance at a time.
        QTRY_VERIFY(!page->acceptButton()->isEnabled());
        // The form follows from the acceptance reply alone; the counts below show that one
        // acceptance was sent and that the author status was not asked for again.
        QTRY_VERIFY(page->fields() && page->fields()->isVisible());
        QVERIFY(page->submitBar()->isVisible());
        QCOMPARE(f.lastOf(QStringLiteral("accept_terms")).json().value("type").toString(), QStringLiteral("author"));
        QCOMPARE(f.actionCount(QStringLiteral("accept_terms")), 1);
        // No second look at the author.
        QCOMPARE(f.actionCount(QStringLiteral("author_status")), 1);
    }

    void aRefusedAcceptanceSaysWhyAndKeepsTheGate()
    {
        AuthorPresaleFixture f;
        // The reply carries both a status of 400 and a message, and the message must reach the
        // user in place of a general error text.
        f.acceptReply = HttpReply::json({{"success", false}, {"message", "Terms are being updated"}}, 400);
        PresaleCreatePage *page = nullptr;
        openCreate(f, page);
        QTRY_VERIFY(page->acceptButton() && page->acceptButton()->isVisible());
        QTest::mouseClick(page->acceptButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Terms are being updated"));
        QCOMPARE(currentSnackBarTone(page), SnackBarTone::error);
        // The button has to come back to life, or a user who was refused once could not try again
        // without leaving the page.
        QTRY_VERIFY(page->acceptButton()->isEnabled());
        QVERIFY(!page->fields());
    }

    // ---- the form's rules
    void badInputStopsBeforeTheService_data()
    {
        // An empty error column means that the field shows no error, not that the form is valid:
        // each row must still send nothing.
        QTest::addColumn<QString>("presale");
        QTest::addColumn<QString>("regular");
        QTest::addColumn<QString>("maxOrders");
        QTest::addColumn<QString>("regularError");
        QTest::addColumn<QString>("maxError");
        const QString maxRule = QStringLiteral("Enter a valid Maximum orders");
        // The comparison is strict: 300 against 300 is refused just as 250.5 against 300 is.
        QTest::newRow("regular equal to presale") << "300"
                                                  << "300"
                                                  << ""
                                                  << "Must be greater than the presale price"
                                                  << "";
        QTest::newRow("regular below presale") << "300"
                                               << "250.5"
                                               << ""
                                               << "Must be greater than the presale price"
                                               << "";
        // With no readable presale price there is nothing to compare 100 with, so the regular
        // price is not blamed. It is the presale price, empty here and a word in the next row,
        // that stops the form.
        QTest::newRow("regular without a presale price") << ""
                                                         << "100"
                                                         << ""
                                                         << ""
                                                         << "";
        QTest::newRow("regular beside a word") << "abc"
                                               << "100"
                                               << ""
                                               << ""
                                               << "";
        // The sign is judged before the comparison: -5 is also below 300, but the user is told the
        // more exact reason.
        QTest::newRow("regular negative") << "300"
                                          << "-5"
                                          << ""
                                          << "Cannot be negative"
                                          << "";
        // The limit must be a whole number of at least 1, so 0, -3 and 2.5 all fail. Leaving it
        // empty is allowed, as the rows above show no error for it.
        QTest::newRow("max 0") << "300"
                               << ""
                               << "0"
                               << "" << maxRule;
        QTest::newRow("max -3") << "300"
                                << ""
                                << "-3"
                                << "" << maxRule;
        QTest::newRow("max 2.5") << "300"
                                 << ""
                                 << "2.5"
                                 << "" << maxRule;
        QTest::newRow("presale 0") << "0"
                                   << ""
                                   << ""
                                   << ""
                                   << "";
    }
    void badInputStopsBeforeTheService()
    {
        QFETCH(QString, presale);
        QFETCH(QString, regular);
        QFETCH(QString, maxOrders);
        QFETCH(QString, regularError);
        QFETCH(QString, maxError);
        AuthorPresaleFixture f;
        PresaleCreatePage *page = nullptr;
        PresaleCreateFields *fields = openForm(f, page);
        // Starts from a valid form and then overwrites the three number fields, so a row can fail
        // only through its own numbers and not through a missing title, category or date.
        fillValid(fields);
        typeInto(fields->presalePriceField(), presale);
        typeInto(fields->regularPriceField(), regular);
        typeInto(fields->maxOrdersField(), maxOrders);
        page->submit();
        // Compared at once, without a retry: the field errors must be in place by the time submit
        // returns.
        QCOMPARE(fields->regularPriceField()->shownError(), regularError);
        QCOMPARE(fields->maxOrdersField()->shownError(), maxError);
        QCOMPARE(f.actionCount(QStringLiteral("create_presale")), 0);
    }

    void withoutACategoryNothingIsSent()
    {
        AuthorPresaleFixture f;
        PresaleCreatePage *page = nullptr;
        PresaleCreateFields *fields = openForm(f, page);
        typeInto(fields->titleField(), QStringLiteral("Market Day"));
        typeInto(fields->presalePriceField(), QStringLiteral("300"));
        pickDate(fields, QDate::currentDate().addDays(40));
        page->submit();
        QTRY_COMPARE(currentSnackBarText(page), QStringLiteral("Please select a category"));
        // The snack names the drop-down, which may sit far above the button.
        auto *category = page->findChild<QWidget *>(QStringLiteral("presaleCategoryField"));
        // Asks the window for its focus widget, which is known even when the window is not the
        // active one, as in a run without a desktop. The focus sits on a child of the field, hence
        // the ancestor test.
        QTRY_VERIFY(category->isAncestorOf(category->window()->focusWidget()));
        QCOMPARE(f.actionCount(QStringLiteral("create_presale")), 0);
    }

    void leavingAsksOnlyWithSomethingChosen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("dirty");
        // The language starts with a default, so changing it alone does not count as work to lose,
        // and blanks count as an empty title. One real letter, a category or a date is enough to
        // make the form dirty.
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("language only") << "language" << false;
        QTest::newRow("blanks in the title") << "blanks" << false;
        QTest::newRow("a title") << "title" << true;
        QTest::newRow("a category") << "category" << true;
        QTest::newRow("a date") << "date" << true;
    }
    void leavingAsksOnlyWithSomethingChosen()
    {
        QFETCH(QString, change);
        QFETCH(bool, dirty);
        AuthorPresaleFixture f;
        PresaleCreatePage *page = nullptr;
        PresaleCreateFields *fields = openForm(f, page);
        if (change == QLatin1String("language"))
            chooseEntry(fields->languageField()->comboBox(), QStringLiteral("Amharic"));
        // Typed directly and not through typeInto, so that the blanks or the letter are the single
        // change made to the untouched field.
        if (change == QLatin1String("blanks") || change == QLatin1String("title"))
            QTest::keyClicks(fields->titleField()->editor(), change == QLatin1String("title") ? "M" : "  ");
        if (change == QLatin1String("category"))
            chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
        if (change == QLatin1String("date"))
            pickDate(fields, QDate::currentDate().addDays(10));
        QCOMPARE(page->guard()->isDirty(), dirty);
    }

    // ---- the date picker
    void theDatePickerKeepsToItsRange_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("chosenAhead"); // days from the first day; 0 for none
        QTest::addColumn<QDate>("opens");
        // Half an hour before midnight shows that the range goes by calendar days: the first day
        // is 2 December, though it starts 30 minutes later. With nothing chosen the picker opens
        // on 1 December plus 30 days, the 31st.
        const QDateTime evening(QDate(2026, 12, 1), QTime(23, 30));
        QTest::newRow("first pick opens 30 days ahead") << evening << 0 << QDate(2026, 12, 31);
        QTest::newRow("a chosen day opens itself") << evening << 5 << QDate(2026, 12, 6);
    }
    void theDatePickerKeepsToItsRange()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, chosenAhead);
        QFETCH(QDate, opens);
        // The scope comes before the fixture so that the page sees the set time from the start;
        // being declared first, it is also destroyed last, after the page that uses the clock.
        ManualClockScope scope;
        scope.clock->setNow(now);
        AuthorPresaleFixture f;
        PresaleCreatePage *page = nullptr;
        PresaleCreateFields *fields = openForm(f, page);
        // The offset is added to the clock's own date, so 5 gives 1 + 5 = 6 December, the day the
        // picker must show when opened again.
        if (chosenAhead > 0)
            pickDate(fields, now.date().addDays(chosenAhead));
        // Tapping the field opens the picker.
        QTest::mouseClick(fields->dateField()->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(fields->dateDialog() && fields->dateDialog()->isVisible());
        QCalendarWidget *calendar = fields->dateDialog()->calendar();
        QCOMPARE(calendar->minimumDate(), QDate(2026, 12, 2));
        // 1095 days are three times 365. As 29 February 2028 falls in between, the last day is 30
        // November 2029, one day short of three calendar years.
        QCOMPARE(calendar->maximumDate(), now.addDays(1095).date());
        QCOMPARE(calendar->selectedDate(), opens);
        fields->dateDialog()->reject();
        QTRY_VERIFY(!fields->dateDialog());
    }

    void aChosenDayLeftBehindOpensOnTheFirstDay()
    {
        ManualClockScope scope;
        scope.clock->setNow(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        AuthorPresaleFixture f;
        PresaleCreatePage *page = nullptr;
        PresaleCreateFields *fields = openForm(f, page);
        pickDate(fields, QDate(2026, 12, 3));
        QCOMPARE(fields->dateField()->text(), QStringLiteral("2026-12-03"));
        // The page stayed open for a few days.
        scope.clock->setNow(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        fields->pickDate();
        QTRY_VERIFY(fields->dateDialog() && fields->dateDialog()->isVisible());
        // On 5 December the range starts on the 6th, so the stored 3rd lies outside it. The picker
        // moves to the nearest allowed day and does not fall back to the 30-day default, which
        // would be 4 January.
        QCOMPARE(fields->dateDialog()->calendar()->selectedDate(), QDate(2026, 12, 6));
        fields->dateDialog()->reject();
    }

    // ---- sending
    void aCampaignWithACoverIsSentAsMultipartAndCloses()
    {
        AuthorPresaleFixture f;
        PresaleCreatePage *page = nullptr;
        f.termsAccepted = true;
        // openForm would drop the outcome, and this test needs it to see the page close with true
        // after the presale is created.
        const auto closed = openCreate(f, page);
        QTRY_VERIFY(page->fields() && page->fields()->isVisible());
        PresaleCreateFields *fields = page->fields();
        fillValid(fields);
        chooseEntry(fields->languageField()->comboBox(), QStringLiteral("Amharic"));
        typeInto(fields->descriptionField(), QStringLiteral(" Signed copies "));
        typeInto(fields->regularPriceField(), QStringLiteral("350"));
        typeInto(fields->maxOrdersField(), QStringLiteral("200"));
        // The picker's answer has to be ready before addPictures asks for it, since no real file
        // dialog is there to be operated.
        f.picker->answer({f.fixtures.image(QStringLiteral("cover.jpg"))});
        runTask(fields->coverPicker()->addPictures());
        QTRY_COMPARE(fields->coverPicker()->paths().size(), 1);
        saveSnapshot(f.app.get(), QStringLiteral("presale_create_form"));
        page->submit();
        QTRY_VERIFY(closed->finished);
        QCOMPARE(*closed->value, QVariant(true));
        // Read from the whole app and not from the page, which has closed by now; the message has
        // to outlive it.
        QCOMPARE(currentSnackBarText(f.app.get()),
                 QStringLiteral("Presale created. It will be reviewed by admin before going live."));
        const HttpRequest sent = f.lastOf(QStringLiteral("create_presale"));
        // The optional fields are all filled in here, so this is the full list of parts, with the
        // file after the text fields.
        QCOMPARE(partNames(sent),
                 (QStringList{"book_title", "book_description", "category", "language", "expected_publication_date",
                              "presale_price", "regular_price", "max_orders", "cover_image"}));
        QCOMPARE(sent.field(QStringLiteral("book_title")), QStringLiteral("Market Day"));
        QCOMPARE(sent.field(QStringLiteral("book_description")), QStringLiteral("Signed copies"));
        QCOMPARE(sent.field(QStringLiteral("language")), QStringLiteral("Amharic"));
        QCOMPARE(sent.field(QStringLiteral("expected_publication_date")),
                 QDate::currentDate().addDays(40).toString(QStringLiteral("yyyy-MM-dd")));
    }

    void aCampaignWithoutACoverIsJsonWithoutTheBlanks()
    {
        AuthorPresaleFixture f;
        PresaleCreatePage *page = nullptr;
        PresaleCreateFields *fields = openForm(f, page);
        fillValid(fields);
        page->submit();
        QTRY_COMPARE(f.actionCount(QStringLiteral("create_presale")), 1);
        const QJsonObject body = f.lastOf(QStringLiteral("create_presale")).json();
        // An empty description is still sent, as an empty text: a missing key would read as
        // undefined and fail this comparison. The unset price and order limit are different, as
        // their keys must be absent.
        QCOMPARE(body.value("book_description"), QJsonValue(QString()));
        QCOMPARE(body.value("language").toString(), QStringLiteral("English"));
        QCOMPARE(body.value("presale_price").toDouble(), 300.0);
        QVERIFY(!body.contains("regular_price"));
        QVERIFY(!body.contains("max_orders"));
    }

    void aRefusalKeepsTheFormAndTheCover_data()
    {
        QTest::addColumn<QJsonObject>("refusal");
        QTest::addColumn<QString>("snack");
        QTest::newRow("a message") << QJsonObject{{"success", false}, {"message", "Title already used"}}
                                   << "Title already used";
        QTest::newRow("no message") << QJsonObject{{"success", false}} << "Failed to create presale";
        // The code sets this refusal apart: it asks for a registration and is not treated as an
        // error, so its message appears in the neutral tone and the bloc's state raises its flag.
        QTest::newRow("registration required") << QJsonObject{{"success", false},
                                                              {"code", "author_registration_required"},
                                                              {"message", "Register as an author first"}}
                                               << "Register as an author first";
    }
    void aRefusalKeepsTheFormAndTheCover()
    {
        QFETCH(QJsonObject, refusal);
        QFETCH(QString, snack);
        AuthorPresaleFixture f;
        f.createReply = HttpReply::json(refusal, 400);
        PresaleCreatePage *page = nullptr;
        PresaleCreateFields *fields = openForm(f, page);
        fillValid(fields);
        f.picker->answer({f.fixtures.image(QStringLiteral("cover.jpg"))});
        runTask(fields->coverPicker()->addPictures());
        QTRY_COMPARE(fields->coverPicker()->paths().size(), 1);
        page->submit();
        QTRY_COMPARE(currentSnackBarText(page), snack);
        // One row alone has a code, so its presence picks the expected tone and flag without a
        // further column. The underscore is needed because the plain word is a C++ keyword.
        const bool register_ = refusal.contains("code");
        QCOMPARE(currentSnackBarTone(page), register_ ? SnackBarTone::neutral : SnackBarTone::error);
        QCOMPARE(page->bloc().state().requiresAuthorRegistration, register_);
        QTRY_VERIFY(!page->submitBar()->isBusy());
        // The same page object must still be on show; a new page with an empty form would have
        // lost the user's entries.
        QCOMPARE(f.page<PresaleCreatePage>(), page);
        // The outer blanks are still there: trimming applies to what is sent and must not change
        // what the user typed.
        QCOMPARE(fields->titleField()->text(), QStringLiteral(" Market Day "));
        QCOMPARE(fields->coverPicker()->paths().size(), 1);
    }
};

// A Q_OBJECT class defined in a .cpp file has its meta-object code in the .moc file included
// below, after the class; without that include the program would not link.
KIRU_TEST_MAIN(TestPresaleCreatePage)
#include "tst_presale_create_page.moc"
