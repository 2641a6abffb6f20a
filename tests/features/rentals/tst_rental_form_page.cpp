/*
 * Drives the rental form through a whole test app, from opening it to the request that a save
 * sends. The tests open the form above the hub page, type and choose as a user would, then submit
 * or go back. They read the outcome from three places: the form's own fields, the router's current
 * page and location, and the requests the fake backend recorded. Page changes, replies and snack
 * bars arrive through the event loop, so those checks use the retrying QTRY macros. An edit form
 * has no fields until its offer has loaded, so a test must wait for them before touching one.
 */
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QtTest>

#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/rentals/presentation/pages/my_rentals_page.h"
#include "features/rentals/presentation/pages/rental_detail_page.h"
#include "features/rentals/presentation/pages/rental_form_fields.h"
#include "features/rentals/presentation/pages/rental_form_page.h"
#include "my_rentals_app.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Opens the form above the hub, so Back has somewhere to go.
RentalFormPage *openForm(MyRentalsApp &app, const QString &location)
{
    app.open<MyRentalsPage>(QStringLiteral("/rentals/mine"));
    app.router().push(location);
    RentalFormPage *form = nullptr;
    // QTRY_VERIFY leaves its function with a plain return when it fails, which does not compile in
    // a function that returns a pointer. The void lambda takes that return instead. If no form
    // page ever appears, null comes back, which is why the callers check the result with QVERIFY
    // before using it.
    [&] { QTRY_VERIFY((form = app.page<RentalFormPage>()) && form->isVisible()); }();
    return form;
}

// Clears the field first, so typing replaces a default such as "10" and does not add to it. The
// text then goes in as key presses on the editor, the way a user enters it. An empty text sends no
// keys and leaves the field blank, which the empty-input rows rely on.
void typeInto(KiruTextField *field, const QString &text)
{
    field->setText(QString());
    QTest::keyClicks(field->editor(), text);
}

// Fills just what a new form leaves open: author, category, title and book value. Rate, copies,
// condition, language and city keep their defaults, so the form is ready to submit afterwards.
void fillValidForm(RentalFormFields *fields)
{
    QTest::keyClicks(fields->authorField()->findChild<QLineEdit *>(), "Bealu Girma");
    chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
    typeInto(fields->titleField(), "Oromay");
    typeInto(fields->bookValueField(), "500");
}

// Joins both kinds of save, so a size of 0 means that neither a create nor an update went out.
// Creates come first in the list whatever the order of sending.
QList<HttpRequest> saves(const MyRentalsApp &app)
{
    QList<HttpRequest> found = app.requests(QStringLiteral("create"));
    found.append(app.requests(QStringLiteral("update")));
    return found;
}

} // namespace

// QtTest calls a slot once for each row of the slot with the same name plus "_data", so the two
// names must stay in step. Each test builds its own MyRentalsApp, and the replies it changes are
// set on that app.
class TestRentalFormPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewFormStartsWithTheDefaultsAndLeavesWithoutAsking()
    {
        MyRentalsApp app;
        RentalFormPage *form = openForm(app, QStringLiteral("/rentals/create"));
        QVERIFY(form);
        RentalFormFields *fields = form->fields();
        QCOMPARE(form->appBar()->title(), QStringLiteral("List rental"));
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Publish rental"));
        QCOMPARE(fields->dailyRateField()->text(), QStringLiteral("10"));
        QCOMPARE(fields->copiesField()->text(), QStringLiteral("1"));
        QCOMPARE(fields->condition(), QStringLiteral("good"));
        QCOMPARE(fields->language(), QStringLiteral("English"));
        QCOMPARE(fields->city(), QStringLiteral("Addis Ababa"));
        // Category is the one choice without a default: it is an empty optional until the user
        // picks an entry.
        QVERIFY(!fields->category());
        QVERIFY(fields->coverPicker());
        saveSnapshot(app.app.get(), QStringLiteral("rental_form_new"));
        // No dialog is answered here, unlike in the test below: defaults filled in by the form
        // itself do not count as changes.
        appBack(form->submitBar());
        QTRY_VERIFY(app.page<MyRentalsPage>());
    }

    void leavingAsksOnlyAfterChangesThatCount_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        QTest::newRow("condition, language and city changed") << "options" << true;
        QTest::newRow("a letter in the title") << "title" << true;
        QTest::newRow("an author typed") << "author" << true;
        QTest::newRow("a category chosen") << "category" << true;
        QTest::newRow("a cover picked") << "cover" << true;
    }
    void leavingAsksOnlyAfterChangesThatCount()
    {
        QFETCH(QString, change);
        QFETCH(bool, asks);
        MyRentalsApp app;
        Fixtures files;
        RentalFormPage *form = openForm(app, QStringLiteral("/rentals/create"));
        QVERIFY(form);
        RentalFormFields *fields = form->fields();
        // All three choices move away from their starting values of good, English and Addis Ababa.
        if (change == QLatin1String("options")) {
            chooseEntry(fields->conditionField()->comboBox(), QStringLiteral("poor"));
            chooseEntry(fields->languageField()->comboBox(), QStringLiteral("Amharic"));
            chooseEntry(fields->cityField()->comboBox(), QStringLiteral("Adama"));
        } else if (change == QLatin1String("title")) {
            QTest::keyClicks(fields->titleField()->editor(), "a");
        } else if (change == QLatin1String("author")) {
            QTest::keyClicks(fields->authorField()->findChild<QLineEdit *>(), "B");
        } else if (change == QLatin1String("category")) {
            chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
        } else {
            // The fake picker needs its answer before addPictures() runs, because that task asks
            // it for the files. The path count is then awaited, so Back is pressed with the cover
            // already in the form.
            app.picker->answer({files.image(QStringLiteral("cover.jpg"))});
            runTask(fields->coverPicker()->addPictures());
            QTRY_COMPARE(fields->coverPicker()->paths().size(), 1);
        }
        appBack(form->submitBar());
        if (!asks) {
            QTRY_VERIFY(app.page<MyRentalsPage>());
            return;
        }
        // Choosing to stay must leave the very same page object in place. A rebuilt form would
        // have another address and would have lost the entry.
        MyRentalsApp::answerDialog(QStringLiteral("leavePageDialog"), QStringLiteral("stayButton"));
        QCOMPARE(app.page<RentalFormPage>(), form);
    }

    void anOfferOpensFilledAndSavesItsAmountsUnchanged()
    {
        MyRentalsApp app;
        // The condition is changed before the form opens, since the form is filled from this
        // detail when it loads.
        app.detail.insert("condition", "mint");
        RentalFormPage *form = openForm(app, QStringLiteral("/rentals/12/edit"));
        QVERIFY(form);
        // Unlike a new form, an edit form creates its fields only after the offer has arrived.
        QTRY_VERIFY(form->fields());
        RentalFormFields *fields = form->fields();
        QCOMPARE(form->appBar()->title(), QStringLiteral("Edit rental"));
        QCOMPARE(fields->dailyRateField()->text(), QStringLiteral("12.5"));
        QCOMPARE(fields->bookValueField()->text(), QStringLiteral("500.5"));
        QCOMPARE(fields->copiesField()->text(), QStringLiteral("2"));
        QCOMPARE(fields->city(), QStringLiteral("Adama"));
        QCOMPARE(fields->language(), QStringLiteral("Amharic"));
        QCOMPARE(fields->condition(), QStringLiteral("mint"));
        QVERIFY(!fields->coverPicker());
        // Filling the fields from the loaded offer must not mark the form as changed, or leaving
        // an untouched offer would ask for confirmation.
        QVERIFY(!form->isDirty());
        saveSnapshot(app.app.get(), QStringLiteral("rental_form_edit"));

        // Nothing is edited before the save, so the body shows whether the amounts survive the way
        // from number to text and back: 12.5 is shown as "12.5" and sent as 12.5.
        form->submit();
        QTRY_VERIFY(app.page<RentalDetailPage>());
        // The offer edited is 12, yet the page opened is 55: the location follows the id the save
        // gives back and not the one in the edit path.
        QCOMPARE(app.router().location(), QStringLiteral("/rentals/55"));
        const QJsonObject body = app.requests(QStringLiteral("update")).first().json();
        QCOMPARE(body.value("rental_book_id").toInt(), 12);
        QCOMPARE(body.value("daily_rental_rate").toDouble(), 12.5);
        QCOMPARE(body.value("book_value").toDouble(), 500.5);
        QCOMPARE(body.value("condition").toString(), QStringLiteral("mint"));
    }

    // Checks the conversion alone, without an app. A city outside the form's list becomes Addis
    // Ababa and an unlisted language becomes Other, while a listed city such as Hawassa is kept. A
    // whole rate of 500 turns into "500", with no decimals.
    void anOfferOutsideTheListsOpensWithTheFormsChoices()
    {
        RentalDetailEntity offer;
        offer.pickupCity = QStringLiteral("Paris");
        offer.language = QStringLiteral("French");
        offer.dailyRentalRate = 500;
        const RentalFormValues outside = RentalFormValues::fromDetail(offer);
        QCOMPARE(outside.pickupCity, QStringLiteral("Addis Ababa"));
        QCOMPARE(outside.language, QStringLiteral("Other"));
        QCOMPARE(outside.dailyRate, QStringLiteral("500"));
        offer.pickupCity = QStringLiteral("Hawassa");
        QCOMPARE(RentalFormValues::fromDetail(offer).pickupCity, QStringLiteral("Hawassa"));
    }

    // The field column names the control to edit, or the entry to leave out. The first two rows
    // have no field error, because author and category are reported by the snack bar alone.
    void badInputIsReportedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fieldError");
        QTest::addColumn<QString>("snack");
        const QString fix = QStringLiteral("Please fix the highlighted fields");
        // The limits follow the clock, so the rows do not go stale. In 2030, for example, 2032 is
        // typed and the message must name 2031 as the last year allowed.
        const int year = QDate::currentDate().year();
        QTest::newRow("no author, no category") << "noAuthor"
                                                << ""
                                                << ""
                                                << "Search and pick an author, or type the name";
        QTest::newRow("no category") << "noCategory"
                                     << ""
                                     << ""
                                     << "Choose a category";
        QTest::newRow("empty value") << "value"
                                     << ""
                                     << "Enter an amount" << fix;
        QTest::newRow("zero value") << "value"
                                    << "0"
                                    << "Must be greater than 0" << fix;
        QTest::newRow("negative value") << "value"
                                        << "-5"
                                        << "Cannot be negative" << fix;
        QTest::newRow("letters for a value") << "value"
                                             << "abc"
                                             << "Enter a valid number" << fix;
        QTest::newRow("zero copies") << "copies"
                                     << "0"
                                     << "Enter a valid quantity" << fix;
        QTest::newRow("a fraction of a copy") << "copies"
                                              << "1.5"
                                              << "Enter a valid quantity" << fix;
        QTest::newRow("no copies") << "copies"
                                   << ""
                                   << "quantity is required" << fix;
        QTest::newRow("the year after next") << "year" << QString::number(year + 2)
                                             << QStringLiteral("Year must be between 1000 and %1").arg(year + 1) << fix;
    }
    void badInputIsReportedBeforeAnythingIsSent()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, fieldError);
        QFETCH(QString, snack);
        MyRentalsApp app;
        RentalFormPage *form = openForm(app, QStringLiteral("/rentals/create"));
        QVERIFY(form);
        RentalFormFields *fields = form->fields();
        // The noAuthor row leaves title, value and category blank as well, yet expects the
        // author's message, so the author is checked before the rest.
        if (field != QLatin1String("noAuthor")) {
            QTest::keyClicks(fields->authorField()->findChild<QLineEdit *>(), "Bealu Girma");
            typeInto(fields->titleField(), "Oromay");
            typeInto(fields->bookValueField(), "500");
        }
        if (field != QLatin1String("noAuthor") && field != QLatin1String("noCategory"))
            chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
        // Stays null for the two rows about author and category, which skips both the typing and
        // the field error check below.
        KiruTextField *edited = field == QLatin1String("value")    ? fields->bookValueField()
                                : field == QLatin1String("copies") ? fields->copiesField()
                                : field == QLatin1String("year")   ? fields->yearField()
                                                                   : nullptr;
        if (edited)
            typeInto(edited, text);
        form->submit();
        QTRY_COMPARE(currentSnackBarText(app.app.get()), snack);
        if (edited)
            QCOMPARE(edited->shownError(), fieldError);
        // Counted after the snack bar has appeared, when the form has already answered the submit.
        QCOMPARE(saves(app).size(), 0);
    }

    // The upper edge of the year range: next year is accepted, while the row above with the year
    // after it is refused.
    void nextYearIsAValidPublicationYear()
    {
        MyRentalsApp app;
        RentalFormPage *form = openForm(app, QStringLiteral("/rentals/create"));
        QVERIFY(form);
        fillValidForm(form->fields());
        typeInto(form->fields()->yearField(), QString::number(QDate::currentDate().year() + 1));
        form->submit();
        QTRY_COMPARE(saves(app).size(), 1);
    }

    void aNewOfferUploadsItsCoverClosesWithTrueAndOpens()
    {
        MyRentalsApp app;
        Fixtures files;
        // Holds back the reply, so the save is still running when the busy state is checked.
        app.actionDelays.insert(0, 400);
        app.open<MyRentalsPage>(QStringLiteral("/rentals/mine"));
        // The task ends only when the form closes, so it is started and left running; waiting for
        // it here would block the steps that fill and submit the form.
        const auto closed = startTask(app.router().pushForResult(QStringLiteral("/rentals/create")));
        RentalFormPage *form = nullptr;
        QTRY_VERIFY((form = app.page<RentalFormPage>()) && form->isVisible());
        fillValidForm(form->fields());
        app.picker->answer({files.image(QStringLiteral("cover.jpg"))});
        runTask(form->fields()->coverPicker()->addPictures());
        QTRY_COMPARE(form->fields()->coverPicker()->paths().size(), 1);
        form->submit();
        // Checked without a retry: submit() must show the busy state before it returns.
        QVERIFY(form->submitBar()->isBusy());
        QTRY_VERIFY(closed->finished);
        QCOMPARE(*closed->value, QVariant(true));
        QTRY_VERIFY(app.page<RentalDetailPage>());
        QCOMPARE(app.router().location(), QStringLiteral("/rentals/55"));
        const HttpRequest create = app.requests(QStringLiteral("create")).first();
        QStringList names;
        for (const MultipartPart &part : create.parts())
            names << part.name;
        QVERIFY(names.contains(QStringLiteral("cover_image")));
        // The rate field holds the default "10", but the multipart field carries it as a decimal
        // number, "10.0".
        QCOMPARE(create.field(QStringLiteral("daily_rental_rate")), QStringLiteral("10.0"));
    }

    // The title, the button and the missing cover picker follow the edit path, while the filling
    // and the save follow the id. A word gives no id, so the fields are there at once with the
    // defaults, and submitting sends a create.
    void anEditPathWithAWordOpensAnEmptyFormThatCreates()
    {
        MyRentalsApp app;
        RentalFormPage *form = openForm(app, QStringLiteral("/rentals/abc/edit"));
        QVERIFY(form);
        QVERIFY(form->fields());
        QCOMPARE(form->appBar()->title(), QStringLiteral("Edit rental"));
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Save changes"));
        QVERIFY(!form->fields()->coverPicker());
        QCOMPARE(form->fields()->dailyRateField()->text(), QStringLiteral("10"));
        fillValidForm(form->fields());
        form->submit();
        QTRY_COMPARE(app.requests(QStringLiteral("create")).size(), 1);
        // The new offer's page opens after the save and loads it by its own
        // id; no request ever asks for the word or for 0.
        for (const HttpRequest &request : app.service.requestsTo(kOwnerRentalsApi)) {
            // Requests without an id are skipped. toInt() turns a word into 0, so this one
            // comparison catches both "abc" and a literal 0.
            if (request.hasQuery(QStringLiteral("id")))
                QVERIFY2(request.queryValue(QStringLiteral("id")).toInt() > 0, "no offer is loaded for the id 0");
        }
    }

    void aRefusedSaveKeepsEveryEntry()
    {
        MyRentalsApp app;
        app.saveReply = {{"success", false}, {"message", "Title already listed"}};
        RentalFormPage *form = openForm(app, QStringLiteral("/rentals/create"));
        QVERIFY(form);
        fillValidForm(form->fields());
        // The second round shows that a refusal leaves the form ready to submit again. The snack
        // bar is hidden in between, as the same text left over from round one would satisfy the
        // check in round two. Waiting for the busy state to end keeps the next submit from meeting
        // a save still in progress.
        for (int round = 1; round <= 2; ++round) {
            form->submit();
            QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Title already listed"));
            hideCurrentSnackBar(app.app.get());
            QTRY_VERIFY(!form->submitBar()->isBusy());
        }
        QCOMPARE(saves(app).size(), 2);
        QCOMPARE(app.page<RentalFormPage>(), form);
        QCOMPARE(form->fields()->titleField()->text(), QStringLiteral("Oromay"));
        QCOMPARE(form->fields()->category(), std::optional<QString>(QStringLiteral("Fiction")));
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// here, after the class.
KIRU_TEST_MAIN(TestRentalFormPage)
#include "tst_rental_form_page.moc"
