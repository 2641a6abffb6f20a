/*
 * Types and clicks in a real AuthorSearchField while a fake web service answers its lookups. Typed
 * text leads, after a pause, to an author request whose hits become rows; clicking a row reports
 * the author and, if a book callback is set, requests that author's books for the list below. A
 * test registers its replies before typing, then reads the outcome from the field, the recorded
 * callbacks and the request counts. The final test checks how a picked book is copied into form
 * fields and needs no replies.
 */
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/forms/apply_author_book_to_form.h"
#include "core/widgets/forms/author_book_list.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/forms/lookup_services.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// These paths are the keys for both registering replies and counting requests, so they must match
// what the field asks for.
const QString kAuthors = QStringLiteral("/api/authors-search.php");
const QString kBooks = QStringLiteral("/api/get_books_by_author.php");

// The id is a QJsonValue so that a test can pass a null one and describe a book without an id.
QJsonObject book(const QJsonValue &id, const QString &title, const QString &category = "Fiction")
{
    return {{"book_id", id}, {"title", title}, {"category", category}, {"language", "Amharic"}};
}

// The row must contain an ElidedLabel named bookTitle, since the lookup result is used unchecked.
QString rowTitle(QWidget *row)
{
    return row->findChild<ElidedLabel *>("bookTitle")->fullText();
}

} // namespace

class TestAuthorSearchField : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<LookupServices> m_lookups;
    // Points into m_lookups, so it is valid only between init() and cleanup().
    FakeWebService *m_service = nullptr;
    std::unique_ptr<QWidget> m_window;
    // This list and the two below record what the field reports through its callbacks, in order of
    // arrival.
    QList<QPair<int, QString>> m_selectedAuthors;
    QStringList m_queries;
    QList<AuthorCatalogBookEntity> m_selectedBooks;

    // Shows a focused field whose callbacks write to the recording lists. With withBooks false,
    // onBookSelected stays unset, which is what tells the field not to load books. The fixed
    // height of 560 leaves room for the rows that open below the input.
    AuthorSearchField *build(bool withBooks = true)
    {
        AuthorSearchFieldOptions options;
        options.label = "Author";
        options.onAuthorSelected = [this](int id, const QString &name) { m_selectedAuthors.append({id, name}); };
        options.onQueryChanged = [this](const QString &text) { m_queries.append(text); };
        if (withBooks)
            options.onBookSelected = [this](const AuthorCatalogBookEntity &b) { m_selectedBooks.append(b); };
        auto *field = showInWindow(m_window, new AuthorSearchField(options), {480, 560});
        field->lineEdit()->setFocus();
        return field;
    }

    // The names repeat the query, so a test can tell which search filled the matches: "had" gives
    // "Author had" and "Second had".
    void replyAuthors(int delayForShort = 0)
    {
        m_service->on(kAuthors, [delayForShort](const HttpRequest &request) {
            const QString q = request.queryValue("q");
            HttpReply reply =
                HttpReply::json({{"authors", QJsonArray{QJsonObject{{"author_id", 7}, {"name", "Author " + q}},
                                                        QJsonObject{{"author_id", 8}, {"name", "Second " + q}}}}});
            // Only queries of up to three characters are held back. "had" can therefore be
            // answered after "haddi", although it was asked first.
            reply.delayMs = q.size() <= 3 ? delayForShort : 0;
            return reply;
        });
    }

    // A delay keeps the field in its loading state long enough for a test to look at it.
    void replyBooks(QJsonArray books, int delayMs = 0)
    {
        m_service->on(kBooks, [books, delayMs](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"books", books}});
            reply.delayMs = delayMs;
            return reply;
        });
    }

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }

    // One test object serves all tests and data rows, so the recorded lists must be emptied here
    // or the counts would include earlier runs.
    void init()
    {
        m_lookups = std::make_unique<LookupServices>();
        m_service = &m_lookups->service;
        m_selectedAuthors.clear();
        m_queries.clear();
        m_selectedBooks.clear();
    }

    void cleanup()
    {
        // The window goes first, because the field in it must not outlive the services it looks
        // things up from.
        m_window.reset();
        m_lookups.reset();
    }

    void searchesAfterAPauseAndOnlyWhenLongEnough_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("requests");
        // The minimum length depends on the script: a single Latin letter is too short to search,
        // while a single Ethiopic letter is enough.
        QTest::newRow("one Latin letter") << "h" << 0;
        QTest::newRow("one Ethiopic letter") << QString::fromUtf8("ሐ") << 1;
        // Five key presses within the pause must end in one request, not five.
        QTest::newRow("five letters") << "haddi" << 1;
    }

    void searchesAfterAPauseAndOnlyWhenLongEnough()
    {
        QFETCH(QString, typed);
        QFETCH(int, requests);
        replyAuthors();
        AuthorSearchField *field = build();
        typeText(field->lineEdit(), typed);
        // The query callback is not debounced: it fires once per typed character, before any
        // request is sent.
        QCOMPARE(m_queries.size(), typed.size());
        // Nothing before the pause ends: checked just short of the debounce.
        QTest::qWait(AuthorSearchField::kDebounceMs - 80);
        QCOMPARE(m_service->requestCount(kAuthors), 0);
        if (requests) {
            QTRY_COMPARE(m_service->requestCount(kAuthors), requests);
        } else {
            // Too short to search: the pause outlasts the debounce, so a
            // wrong request would have been sent.
            QTest::qWait(200);
            QCOMPARE(m_service->requestCount(kAuthors), 0);
        }
        if (requests) {
            QCOMPARE(m_service->last(kAuthors).queryValue("q"), typed);
            QTRY_COMPARE(field->hitRows().size(), 2);
        } else {
            QVERIFY(field->hits().isEmpty());
        }
    }

    // A click elsewhere closes the matches and still does what it was for,
    // though the closing moves what lies below the field.
    void aClickElsewhereClosesTheMatchesAndStillActs()
    {
        replyAuthors();
        AuthorSearchFieldOptions options;
        options.label = "Author";
        // Built by hand because showInWindow holds a single widget, and this test needs a button
        // under the field.
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        auto *field = new AuthorSearchField(options);
        column->addWidget(field);
        auto *below = new QPushButton(QStringLiteral("Submit"));
        column->addWidget(below);
        // The stretch takes the spare height, so the button sits right under the field and really
        // does move when the matches open or close.
        column->addStretch(1);
        int clicks = 0;
        connect(below, &QPushButton::clicked, [&clicks] { ++clicks; });
        m_window->resize(480, 560);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        field->lineEdit()->setFocus();
        typeText(field->lineEdit(), QStringLiteral("haddi"));
        QTRY_COMPARE(field->hitRows().size(), 2);
        QTRY_VERIFY(field->hitRows().first()->isVisible());
        // The click count is compared at once, since mouseClick delivers press and release before
        // it returns. The closing may come later and is waited for. The typed text must survive
        // it.
        QTest::mouseClick(below, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QTRY_VERIFY(field->hits().isEmpty());
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("haddi"));
        // A click inside the field leaves the matches open.
        typeText(field->lineEdit(), QStringLiteral("n"));
        QTRY_COMPARE(field->hitRows().size(), 2);
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(field->hitRows().size(), 2);
    }

    void onlyTheNewestSearchFillsTheMatches()
    {
        // The answer for "had" takes 600 ms and the one for "haddi" comes at once, so the older
        // answer arrives last and would overwrite the newer matches if the field accepted it.
        replyAuthors(600);
        AuthorSearchField *field = build();
        typeText(field->lineEdit(), "had");
        // The first request must be out before more is typed; otherwise the debounce would merge
        // both texts into one search and there would be no late answer to test.
        QVERIFY(m_service->waitForRequests(kAuthors, 1, 2000));
        QVERIFY(field->isSearching());
        typeText(field->lineEdit(), "di");
        QVERIFY(m_service->waitForRequests(kAuthors, 2, 2000));
        QTRY_COMPARE(field->hits().size(), 2);
        QCOMPARE(field->hits().first().name, QStringLiteral("Author haddi"));
        QTRY_COMPARE(m_service->answeredCount(kAuthors), 2);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(field->hits().first().name, QStringLiteral("Author haddi"));
        QVERIFY(!field->isSearching());
    }

    void pickingAnAuthorLoadsTheBooks()
    {
        replyAuthors();
        // The second book has neither id nor title, to check the fallback title and the marking.
        // The 200 ms delay lets the loading mode be seen.
        replyBooks({book(11, "Fikir Eske Mekabir"), book(QJsonValue(), "")}, 200);
        AuthorSearchField *field = build();
        typeText(field->lineEdit(), "had");
        QTRY_COMPARE(field->hitRows().size(), 2);
        clickWhenShown(field->hitRows().first());

        QCOMPARE(field->text(), QStringLiteral("Author had"));
        QCOMPARE(m_selectedAuthors, (QList<QPair<int, QString>>{{7, "Author had"}}));
        QVERIFY(field->hits().isEmpty());
        QVERIFY(field->showsAuthorCheck());
        // One query for each letter of "had" and no fourth: putting the author's name into the
        // field must not be reported as typing.
        QCOMPARE(m_queries.size(), 3);
        QVERIFY(field->isLoadingBooks());
        QCOMPARE(field->bookList()->mode(), AuthorBookList::Mode::loading);
        QTRY_COMPARE(field->bookList()->mode(), AuthorBookList::Mode::list);
        QCOMPARE(m_service->last(kBooks).queryValue("author_id"), QStringLiteral("7"));

        const QList<QWidget *> rows = field->bookList()->bookRows();
        QCOMPARE(rows.size(), 2);
        // An empty title from the service is replaced by a readable one in the row.
        QCOMPARE(rowTitle(rows[1]), QStringLiteral("Untitled"));
        saveSnapshot(m_window.get(), "author_search_books");

        // A book without any id is handed over but never marked.
        clickWhenShown(rows[1]);
        QCOMPARE(m_selectedBooks.size(), 1);
        // Picking a book folds the list into a summary; the change button opens the list again
        // without a new pick.
        QCOMPARE(field->bookList()->mode(), AuthorBookList::Mode::summary);
        clickWhenShown(field->bookList()->changeButton());
        QCOMPARE(field->bookList()->mode(), AuthorBookList::Mode::list);
        // The picked book has no id to compare with, so no row may appear checked, not even the
        // other one that lacks nothing.
        for (QWidget *row : field->bookList()->bookRows())
            QVERIFY(!qobject_cast<QAbstractButton *>(row)->isChecked());

        // Rows are asked for again after each change of mode instead of reusing the earlier list
        // of pointers.
        clickWhenShown(field->bookList()->bookRows().first());
        QCOMPARE(m_selectedBooks.size(), 2);
        QCOMPARE(m_selectedBooks.last().title, QStringLiteral("Fikir Eske Mekabir"));
        QCOMPARE(field->bookList()->findChild<ElidedLabel *>("summaryTitle")->fullText(),
                 QStringLiteral("Fikir Eske Mekabir"));
        saveSnapshot(m_window.get(), "author_search_summary");
        clickWhenShown(field->bookList()->changeButton());
        // Book 11 does have an id, so its row is found again and shown as checked when the list
        // reopens.
        QVERIFY(qobject_cast<QAbstractButton *>(field->bookList()->bookRows().first())->isChecked());
    }

    void editingForgetsTheAuthorAndItsBooks()
    {
        replyAuthors();
        replyBooks({book(11, "Oromay")});
        AuthorSearchField *field = build();
        typeText(field->lineEdit(), "bea");
        QTRY_COMPARE(field->hitRows().size(), 2);
        clickWhenShown(field->hitRows().first());
        QTRY_COMPARE(field->books().size(), 1);
        clickWhenShown(field->bookList()->bookRows().first());
        QCOMPARE(field->pickedBookId(), std::optional<int>(11));

        // Removes any selection and puts the cursor at the end, so that "x" is appended to "Author
        // bea" instead of replacing it or landing in the middle.
        field->lineEdit()->deselect();
        field->lineEdit()->end(false);
        typeText(field->lineEdit(), "x");
        QCOMPARE(m_queries.last(), QStringLiteral("Author beax"));
        // One changed letter means the text no longer names the picked author, so the check, both
        // ids and the books must all go together; a leftover id would be tied to the wrong name.
        QVERIFY(!field->showsAuthorCheck());
        QCOMPARE(field->pickedAuthorId(), std::nullopt);
        QCOMPARE(field->pickedBookId(), std::nullopt);
        QVERIFY(field->books().isEmpty());
        QVERIFY(field->bookList()->isHidden());
    }

    void withoutBookCallbackNothingLoads()
    {
        replyAuthors();
        // Without the callback the author can still be picked and gets its check; only the book
        // part stays away.
        AuthorSearchField *field = build(false);
        typeText(field->lineEdit(), "ab");
        QTRY_COMPARE(field->hitRows().size(), 2);
        clickWhenShown(field->hitRows().first());
        // Nothing may be loaded: a short moment for a wrong request to arrive.
        QTest::qWait(100);
        QCOMPARE(m_service->requestCount(kBooks), 0);
        QVERIFY(field->bookList()->isHidden());
        QVERIFY(field->showsAuthorCheck());
    }

    void failedBookLoadSaysThereAreNone()
    {
        replyAuthors();
        // Status 500 with a body that is not JSON. The field must leave the loading mode and show
        // the same line as for an author without books, so that the user can go on by hand.
        m_service->on(kBooks, [](const HttpRequest &) { return HttpReply::text("oops", 500); });
        AuthorSearchField *field = build();
        typeText(field->lineEdit(), "ab");
        QTRY_COMPARE(field->hitRows().size(), 2);
        clickWhenShown(field->hitRows().first());
        QTRY_COMPARE(field->bookList()->mode(), AuthorBookList::Mode::empty);
        QCOMPARE(field->bookList()->findChild<QLabel *>("noBooksLine")->text(),
                 QString::fromUtf8("No catalog books for this author \u2014 enter the title manually."));
    }

    void initialAuthorCountsAsPicked()
    {
        AuthorSearchFieldOptions options;
        options.label = "Author";
        options.initialName = "Bealu Girma";
        options.initialAuthorId = 2;
        // Set although it does nothing: the book part is switched on, so the hidden list below
        // cannot be explained by a missing callback.
        options.onBookSelected = [](const AuthorCatalogBookEntity &) {};
        auto *field = showInWindow(m_window, new AuthorSearchField(options));
        QCOMPARE(field->text(), QStringLiteral("Bealu Girma"));
        QVERIFY(field->showsAuthorCheck());
        // No books were asked for, so nothing says the author has none.
        QVERIFY(field->bookList()->isHidden());
        QVERIFY(!field->bookList()->findChild<QLabel *>("noBooksLine")->isVisible());
    }

    // The form starts with year 1999 and category Old, so these values in the expected columns
    // mean that the field was left alone.
    void prefillCopiesOnlyWhatIsThere_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expectedYear");
        QTest::addColumn<QString>("expectedCategory");
        QTest::newRow("year") << "2016"
                              << ""
                              << "Poetry"
                              << "2016"
                              << "Poetry";
        // Without a year, the leading four digits of the date are used: "2019-05-01" gives "2019".
        QTest::newRow("date") << ""
                              << "2019-05-01"
                              << ""
                              << "2019"
                              << "Old";
        // The date does not start with a year, so nothing is taken from it even though 2019 occurs
        // later in the text. The category holds only a space and counts as missing.
        QTest::newRow("odd date") << ""
                                  << "May 2019"
                                  << " "
                                  << "1999"
                                  << "Old";
        // Three digits are too few for a year, so 1999 stays.
        QTest::newRow("short date") << ""
                                    << "201"
                                    << ""
                                    << "1999"
                                    << "Old";
    }

    void prefillCopiesOnlyWhatIsThere()
    {
        QFETCH(QString, year);
        QFETCH(QString, date);
        QFETCH(QString, category);
        QFETCH(QString, expectedYear);
        QFETCH(QString, expectedCategory);
        AuthorCatalogBookEntity picked;
        picked.title = "Oromay";
        picked.version = "2nd";
        // An empty column leaves the optional unset, so the row describes a value that is missing
        // rather than one that is blank.
        if (!year.isEmpty())
            picked.publicationYear = year;
        if (!date.isEmpty())
            picked.publicationDate = date;
        picked.category = category;
        QLineEdit title("Typed title");
        QLineEdit yearField("1999");
        QString chosenCategory = "Old";
        QString chosenLanguage = "English";
        applyAuthorBookToForm(
            picked, [&](const QString &c) { chosenCategory = c; }, [&](const QString &l) { chosenLanguage = l; },
            &title, &yearField);
        QCOMPARE(title.text(), QStringLiteral("Oromay"));
        QCOMPARE(yearField.text(), expectedYear);
        QCOMPARE(chosenCategory, expectedCategory);
        // The picked book was given no language, so the earlier choice must remain and not be
        // cleared.
        QCOMPARE(chosenLanguage, QStringLiteral("English"));

        AuthorCatalogBookEntity untitled;
        // Empty callbacks and an omitted year field must be accepted. The book has no title, so
        // "Oromay" from the first call stays in place.
        applyAuthorBookToForm(untitled, {}, {}, &title);
        QCOMPARE(title.text(), QStringLiteral("Oromay"));
    }
};

KIRU_TEST_MAIN(TestAuthorSearchField)
#include "tst_author_search_field.moc"
