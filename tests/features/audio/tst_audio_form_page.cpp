/*
 * Drives the audio form page through a whole app fixture, with real key and mouse events, and
 * checks what the user sees and what would be sent. Each test builds its own AudioAppFixture,
 * opens the form above the user's audio, fills some fields through AudioFormFields and then
 * submits or goes back. The outcome is read in three places: the snack bar, the error shown at a
 * field, and the requests the fixture has recorded by action. Canned replies have to be in place
 * before the step that triggers their request. Results that arrive through the event loop are
 * polled with the QTRY macros, and plain comparisons follow once the state has settled.
 */
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "audio_app.h"
#include "core/lookups/author_catalog_book_entity.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/audio/presentation/pages/audio_detail_page.h"
#include "features/audio/presentation/pages/audio_form_fields.h"
#include "features/audio/presentation/pages/audio_form_page.h"
#include "features/audio/presentation/pages/my_audio_page.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Opens the form above the user's audio, so Back has somewhere to go.
AudioFormPage *openForm(AudioAppFixture &app)
{
    app.open<MyAudioPage>(QStringLiteral("/audio/mine"));
    app.router().push(QStringLiteral("/audio/create"));
    AudioFormPage *form = nullptr;
    // QTRY_VERIFY leaves its function with a bare return when it fails, which would not compile in
    // a function that returns a pointer; the lambda gives it a void function to leave. After a
    // timeout this helper still carries on and returns what it has, possibly null, so callers
    // check the result before using it.
    [&] { QTRY_VERIFY((form = app.page<AudioFormPage>()) && form->isVisible()); }();
    return form;
}

// Replaces the text instead of adding to it: the field is cleared directly, then the new text goes
// in as key presses, so the editor reacts as it does to a user. An empty text leaves the field
// cleared.
void typeInto(KiruTextField *field, const QString &text)
{
    field->setText(QString());
    QTest::keyClicks(field->editor(), text);
}

// Does not clear the field first, unlike typeInto: the keys are added to what already stands
// there.
void typeAuthor(AudioFormFields *fields, const QString &name)
{
    QTest::keyClicks(fields->authorField()->findChild<QLineEdit *>(), name);
}

// Looks through the top-level windows because a dialog is not found among the page's children. A
// dialog that is closed but not yet deleted counts as gone, since it must also be visible; that
// lets callers poll both for its arrival and for its departure.
QWidget *shownDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

AuthorCatalogBookEntity catalogBook(const QString &language, const QString &date)
{
    AuthorCatalogBookEntity book;
    book.title = QStringLiteral("Oromay");
    // The spaces are deliberate: the form is expected to end up with "Fiction", so the category
    // has to be trimmed before it is matched with the dropdown's entries.
    book.category = QStringLiteral(" Fiction ");
    // An empty language leaves the entity's own default alone, which stands for a book without a
    // language. Assigning the empty string would test something else.
    if (!language.isEmpty())
        book.language = language;
    book.publicationDate = date;
    return book;
}

} // namespace

// Qt Test runs the private slots one by one. A slot ending in _data is not a test: it runs ahead
// of the slot of the same name and supplies its rows, and the test body then runs once for a row.
class TestAudioFormPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Also pins the starting values, English and MP3, before anything is touched. With all fields
    // empty the snack bar names the author while the missing title is reported at its field, so
    // one submit gives both messages.
    void anEmptyFormShowsTheTitleErrorAndAsksForTheAuthor()
    {
        AudioAppFixture app;
        AudioFormPage *form = openForm(app);
        QVERIFY(form);
        QCOMPARE(form->appBar()->title(), QStringLiteral("Add audio book"));
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Submit for review"));
        QCOMPARE(form->fields()->language(), QStringLiteral("English"));
        QCOMPARE(form->fields()->format(), QStringLiteral("MP3"));
        saveSnapshot(app.app.get(), QStringLiteral("audio_form"));
        form->submit();
        QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Search and pick an author, or type the name"));
        QCOMPARE(form->fields()->titleField()->shownError(), QStringLiteral("Title is required"));
        // Counted only after the snack bar has appeared, when the form has already decided; a
        // count taken straight after submit() could be 0 merely because nothing had happened yet.
        QCOMPARE(app.requestsWith("create"), 0);
    }

    // The rows cover the checks that come after author and title. An empty fieldError means that
    // no field message is compared.
    void badInputIsReportedInItsOrder_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("fieldError"); // of the duration, else of the year
        QTest::addColumn<QString>("snack");
        const QString fix = QStringLiteral("Please fix the highlighted fields");
        // The upper limit moves with the calendar. In a run during 2030, next is 2031, the message
        // says "between 1000 and 2031", and the row for the year after next types 2032, the first
        // year that is too late.
        const int next = QDate::currentDate().year() + 1;
        const QString range = QStringLiteral("Year must be between 1000 and %1").arg(next);
        // The duration 0 is invalid as well, yet the category message is expected: a missing
        // category is reported ahead of a bad field.
        QTest::newRow("no category, whatever else") << ""
                                                    << "0"
                                                    << ""
                                                    << ""
                                                    << "Choose a category";
        QTest::newRow("duration 0") << "Fiction"
                                    << "0"
                                    << ""
                                    << "Enter a valid duration" << fix;
        QTest::newRow("duration in letters") << "Fiction"
                                             << "long"
                                             << ""
                                             << "Enter a valid duration" << fix;
        // The duration stays empty in the year rows, which also tells the test body to look at the
        // year field.
        QTest::newRow("year 999") << "Fiction"
                                  << ""
                                  << "999" << range << fix;
        QTest::newRow("the year after next") << "Fiction"
                                             << "" << QString::number(next + 1) << range << fix;
        // Text that is no number gets a different message from a number out of range: "19x" asks
        // for a 4-digit year, while 999 above is answered with the range.
        QTest::newRow("not a year") << "Fiction"
                                    << ""
                                    << "19x"
                                    << "Enter a 4-digit year" << fix;
    }
    void badInputIsReportedInItsOrder()
    {
        QFETCH(QString, category);
        QFETCH(QString, duration);
        QFETCH(QString, year);
        QFETCH(QString, fieldError);
        QFETCH(QString, snack);
        AudioAppFixture app;
        AudioFormPage *form = openForm(app);
        QVERIFY(form);
        AudioFormFields *fields = form->fields();
        // Author and title are filled in validly for all rows, otherwise their messages would come
        // first and hide the one under test.
        typeAuthor(fields, QStringLiteral("Bealu Girma"));
        typeInto(fields->titleField(), QStringLiteral("Oromay"));
        if (!category.isEmpty())
            chooseEntry(fields->categoryField()->comboBox(), category);
        typeInto(fields->durationField(), duration);
        typeInto(fields->yearField(), year);
        form->submit();
        QTRY_COMPARE(currentSnackBarText(app.app.get()), snack);
        if (!fieldError.isEmpty()) {
            // A row has either a duration or a year to complain about. "long" leads to the
            // duration field; the row with 999 has no duration and leads to the year field.
            KiruTextField *field = duration.isEmpty() ? fields->yearField() : fields->durationField();
            QCOMPARE(field->shownError(), fieldError);
        }
        QCOMPARE(app.requestsWith("create"), 0);
    }

    // A picked author carries an id, and one more key makes the text a different name. The id must
    // go then, or the submission would credit author 9 under a name the user has changed.
    void typingAfterAPickKeepsOnlyTheName()
    {
        AudioAppFixture app;
        AudioFormPage *form = openForm(app);
        QVERIFY(form);
        AudioFormFields *fields = form->fields();
        // Has to be registered before the typing below, which sets off the search. The handler
        // ignores the query and gives the same single author for whatever is asked.
        app.service.on(QStringLiteral("/api/authors-search.php"), [](const HttpRequest &) {
            return HttpReply::json({{"authors", QJsonArray{QJsonObject{{"author_id", 9}, {"name", "Bealu Girma"}}}}});
        });
        typeAuthor(fields, QStringLiteral("Bea"));
        QTRY_COMPARE(fields->authorField()->hitRows().size(), 1);
        QWidget *hit = fields->authorField()->hitRows().first();
        // A mouse click is aimed at the widget's centre, so the row needs to be laid out first;
        // with a height of 0 the click could miss it.
        QTRY_VERIFY(hit->isVisible() && hit->height() > 0);
        QTest::mouseClick(hit, Qt::LeftButton);
        QTRY_COMPARE(fields->authorId(), std::optional<int>(9));
        QCOMPARE(fields->authorName(), QStringLiteral("Bealu Girma"));
        QTest::keyClicks(fields->authorField()->findChild<QLineEdit *>(), "x");
        QVERIFY(!fields->authorId());
        // The parameters for the request are checked too, not only the field's state: no id, but
        // still a name.
        QCOMPARE(fields->params().authorId, std::optional<int>());
        QVERIFY(!fields->params().authorName.isEmpty());
    }

    // The language has to match an entry exactly, including its case: "Amharic" is taken over,
    // while "amharic" and "French" both end as "Other".
    void aCatalogueBookFillsTheForm_data()
    {
        QTest::addColumn<QString>("language"); // of the book; empty: none
        QTest::addColumn<QString>("shown");
        QTest::newRow("French") << "French"
                                << "Other";
        QTest::newRow("amharic in small letters") << "amharic"
                                                  << "Other";
        QTest::newRow("Amharic") << "Amharic"
                                 << "Amharic";
        QTest::newRow("none keeps the choice") << ""
                                               << "Somali";
    }
    void aCatalogueBookFillsTheForm()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        AudioAppFixture app;
        AudioFormPage *form = openForm(app);
        QVERIFY(form);
        AudioFormFields *fields = form->fields();
        // Somali differs from the form's default, English. Only so can the last row tell a choice
        // that was kept from one that was reset.
        chooseEntry(fields->languageField()->comboBox(), QStringLiteral("Somali"));
        fields->applyCatalogBook(catalogBook(language, QStringLiteral("2019-05-01")));
        QCOMPARE(fields->language(), shown);
        // The stored value and the dropdown's text are compared separately, since one could change
        // without the other.
        QCOMPARE(fields->languageField()->comboBox()->currentText(), shown);
        QCOMPARE(fields->titleField()->text(), QStringLiteral("Oromay"));
        // Only the year of the publication date is used: "2019-05-01" becomes "2019".
        QCOMPARE(fields->yearField()->text(), QStringLiteral("2019"));
        QCOMPARE(fields->category(), std::optional<QString>(QStringLiteral("Fiction")));
    }

    void leavingAsksOnlyAfterChangesThatCount_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        QTest::newRow("untouched") << "" << false;
        QTest::newRow("a language and a format chosen") << "options" << true;
        QTest::newRow("a title typed") << "title" << true;
        QTest::newRow("a category chosen") << "category" << true;
    }
    // The word in the change column picks the branch below; the empty word matches none of them
    // and leaves the form as it was opened.
    void leavingAsksOnlyAfterChangesThatCount()
    {
        QFETCH(QString, change);
        QFETCH(bool, asks);
        AudioAppFixture app;
        AudioFormPage *form = openForm(app);
        QVERIFY(form);
        AudioFormFields *fields = form->fields();
        if (change == QLatin1String("options")) {
            chooseEntry(fields->languageField()->comboBox(), QStringLiteral("Amharic"));
            chooseEntry(fields->formatField()->comboBox(), QStringLiteral("WAV"));
            QCOMPARE(fields->format(), QStringLiteral("WAV"));
        } else if (change == QLatin1String("title")) {
            QTest::keyClicks(fields->titleField()->editor(), "a");
        } else if (change == QLatin1String("category")) {
            chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
        }
        appBack(form->submitBar());
        // An untouched form closes at once, so reaching the list proves that no question stood in
        // the way.
        if (!asks) {
            QTRY_VERIFY(app.page<MyAudioPage>());
            return;
        }
        QWidget *dialog = nullptr;
        // The assignment inside the macro is repeated at each poll, so dialog holds the window
        // found by the last try.
        QTRY_VERIFY((dialog = shownDialog(QStringLiteral("leavePageDialog"))) != nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("stayButton")), Qt::LeftButton);
        QTRY_VERIFY(!shownDialog(QStringLiteral("leavePageDialog")));
        // Compares the pointer, not just the type: staying must keep the same page with its
        // entries, not build a new one.
        QCOMPARE(app.page<AudioFormPage>(), form);
    }

    void aSubmissionUploadsItsCoverClosesWithTrueAndOpens()
    {
        AudioAppFixture app;
        app.open<MyAudioPage>(QStringLiteral("/audio/mine"));
        // The form is pushed here rather than through openForm, because the result it closes with
        // is wanted. The task is started and left running, and its value is read once it has
        // finished.
        const auto closed = startTask(app.router().pushForResult(QStringLiteral("/audio/create")));
        AudioFormPage *form = nullptr;
        QTRY_VERIFY((form = app.page<AudioFormPage>()) && form->isVisible());
        AudioFormFields *fields = form->fields();
        typeAuthor(fields, QStringLiteral("Bealu Girma"));
        typeInto(fields->titleField(), QStringLiteral(" Oromay "));
        chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
        typeInto(fields->durationField(), QStringLiteral("630"));
        // The picker's answer is prepared first, since addPictures() asks for it straight away.
        // The submit below waits for the path to arrive, or the upload would go out without its
        // cover.
        app.picker->answer({app.fixtures.image(QStringLiteral("cover.jpg"))});
        runTask(fields->coverPicker()->addPictures());
        QTRY_COMPARE(fields->coverPicker()->paths().size(), 1);
        form->submit();
        QTRY_VERIFY(closed->finished);
        QCOMPARE(*closed->value, QVariant(true));
        QTRY_VERIFY(app.page<AudioDetailPage>());
        QCOMPARE(app.router().location(), QStringLiteral("/audio/77"));
        QStringList names;
        // The same address also serves the lists, so only requests with the action "create" are
        // looked at. If there were none, names would stay empty and the cover check after the loop
        // would fail.
        for (const HttpRequest &request : app.service.requestsTo(kAudioPagesApi)) {
            if (request.queryValue("action") != QLatin1String("create"))
                continue;
            for (const MultipartPart &part : request.parts())
                names << part.name;
            // Typed as " Oromay " with spaces on both sides, and sent without them.
            QCOMPARE(request.field(QStringLiteral("title")), QStringLiteral("Oromay"));
            QCOMPARE(request.field(QStringLiteral("duration")), QStringLiteral("630"));
        }
        QVERIFY(names.contains(QStringLiteral("cover_image")));
        // The list under the form was shown again after the submission: it
        // loads again (quietly), so Back from the new audio book finds it.
        QTRY_COMPARE(app.requestsWith("my"), 2);
    }

    // Only author, title and category are filled in, which is enough to send the request; the
    // server's refusal is what stops it.
    void aRefusedSubmissionKeepsEveryEntry()
    {
        AudioAppFixture app;
        app.createReply = HttpReply::json({{"success", false}, {"message", "Title already submitted"}});
        AudioFormPage *form = openForm(app);
        QVERIFY(form);
        AudioFormFields *fields = form->fields();
        typeAuthor(fields, QStringLiteral("Bealu Girma"));
        typeInto(fields->titleField(), QStringLiteral("Oromay"));
        chooseEntry(fields->categoryField()->comboBox(), QStringLiteral("Fiction"));
        // Two rounds show that a refusal leaves the form ready for another try. The snack bar is
        // hidden in between, otherwise round 2 could pass on the text left from round 1, and the
        // next submit waits until the bar is no longer busy.
        for (int round = 1; round <= 2; ++round) {
            form->submit();
            QTRY_COMPARE(currentSnackBarText(app.app.get()), QStringLiteral("Title already submitted"));
            hideCurrentSnackBar(app.app.get());
            QTRY_VERIFY(!form->submitBar()->isBusy());
        }
        QCOMPARE(app.requestsWith("create"), 2);
        QCOMPARE(app.page<AudioFormPage>(), form);
        QCOMPARE(fields->titleField()->text(), QStringLiteral("Oromay"));
        QCOMPARE(fields->category(), std::optional<QString>(QStringLiteral("Fiction")));
        // A duration left empty is no value at all, not 0, which the form would refuse.
        QVERIFY(fields->params().duration == std::nullopt);
    }
};

// The test class is declared in this source file, so the code moc generates for it is included at
// the end, after the class it refers to.
KIRU_TEST_MAIN(TestAudioFormPage)
#include "tst_audio_form_page.moc"
