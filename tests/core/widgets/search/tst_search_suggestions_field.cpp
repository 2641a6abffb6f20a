/*
 * Drives a search box with a drop-down of suggestions against a fake web service, and checks when
 * it asks, what it lists and what it hands back. A new service is made before each run; a test
 * scripts its answers, then build() puts the field in an active window beside a plain line edit
 * that can take the focus away. Typed keys lead, after a pause, to a request whose answer fills
 * the list. Picks and submissions come back through two callbacks that append to string lists.
 * Teardown destroys the window first, while the service still exists.
 */
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "core/constants/app_config.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/forms/lookup_services.h"
#include "core/widgets/search/search_suggestions_field.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kPath = QStringLiteral("/api/search-suggestions.php");

// Makes one entry of the service's "suggestions" array. The url decides what a pick does:
// pickingASuggestion passes a page path for one entry and a blank for the other.
QJsonObject suggestion(const QString &text, const QString &type = "book", const QString &url = {})
{
    return {{"text", text}, {"type", type}, {"url", url}, {"subtitle", "Sample"}};
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of a data-driven
// one, so the members below never carry state from one run to the next.
class TestSearchSuggestionsField : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<LookupServices> m_lookups;
    // Points into m_lookups, so it is valid only between init() and cleanup().
    FakeWebService *m_service = nullptr;
    // Owns m_field and m_other: adding them to the window's layout makes them its children, and
    // they die with it.
    std::unique_ptr<QWidget> m_window;
    SearchSuggestionsField *m_field = nullptr;
    QLineEdit *m_other = nullptr;
    QStringList m_submitted;
    QStringList m_opened;

    // Answers every query with one suggestion named after it, after `delayFor`.
    void answerWithQuery(std::function<int(const QString &)> delayFor = {})
    {
        // The handler runs after this function has returned, so it holds its own copy of delayFor.
        m_service->on(kPath, [delayFor](const HttpRequest &request) {
            const QString query = request.queryValue("q");
            HttpReply reply = HttpReply::json({{"suggestions", QJsonArray{suggestion("Result " + query)}}});
            // An empty std::function tests false, so without a delayFor the answer has no delay.
            reply.delayMs = delayFor ? delayFor(query) : 0;
            return reply;
        });
    }

    // The options are taken by value: the hint and the two callbacks are overwritten here, while
    // the caller's other settings, such as the filter button, are kept. A second call in one test
    // replaces the window and with it the former field.
    void build(SearchSuggestionsFieldOptions options = {})
    {
        options.hint = "Search books...";
        options.onSubmitted = [this](const QString &text) { m_submitted.append(text); };
        options.openRoute = [this](const QString &route) { m_opened.append(route); };
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_field = new SearchSuggestionsField(std::move(options));
        m_other = new QLineEdit;
        layout->addWidget(m_field);
        layout->addWidget(m_other);
        layout->addStretch();
        m_window->resize(480, 520);
        m_window->show();
        // Qt gives keyboard focus to a widget only in the active window, so the focus checks need
        // the window activated first.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_field->lineEdit()->setFocus();
        QTRY_VERIFY(m_field->lineEdit()->hasFocus());
    }

    // Reads the whole text of the rows, not the elided one, so the result doesn't depend on the
    // window's width. Each row must have a child named "rowText".
    QStringList rowTexts() const
    {
        QStringList texts;
        for (QWidget *row : m_field->rows())
            texts.append(row->findChild<ElidedLabel *>("rowText")->fullText());
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::install(*qApp);
        AppConfig::overrideApiBaseUrl("https://kirubooks.com");
    }

    void init()
    {
        m_lookups = std::make_unique<LookupServices>();
        m_service = &m_lookups->service;
        m_submitted.clear();
        m_opened.clear();
    }

    void cleanup()
    {
        m_window.reset();
        m_lookups.reset();
    }

    // The shortest text searched depends on the script: one Latin letter sends nothing, while one
    // Ethiopic letter is enough.
    void onePauseMakesOneRequest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("requests");
        QTest::newRow("two Latin letters") << "fi" << 1;
        QTest::newRow("one Latin letter") << "f" << 0;
        QTest::newRow("one Ethiopic letter") << QString::fromUtf8("ፍ") << 1;
        QTest::newRow("five letters") << "fikir" << 1;
    }

    void onePauseMakesOneRequest()
    {
        QFETCH(QString, typed);
        QFETCH(int, requests);
        answerWithQuery();
        build();
        typeText(m_field->lineEdit(), typed);
        // Nothing before the pause ends: checked just short of the debounce.
        QTest::qWait(SearchSuggestionsField::kDebounceMs - 80);
        QCOMPARE(m_service->requestCount(kPath), 0);
        // QTRY_COMPARE returns as soon as the values match. With 0 expected it would pass at once
        // and prove nothing, so the short text takes the branch with a fixed wait.
        if (requests) {
            QTRY_COMPARE(m_service->requestCount(kPath), requests);
        } else {
            // Too short to search: the pause outlasts the debounce, so a
            // wrong request would have been sent.
            QTest::qWait(200);
            QCOMPARE(m_service->requestCount(kPath), 0);
        }
        if (requests) {
            // The query is the whole typed text: "fikir" makes one request for "fikir" and none
            // for its beginnings.
            QCOMPARE(m_service->last(kPath).queryValue("q"), typed);
            QTRY_VERIFY(m_field->isOpen());
            // The last row is added by the field itself. For "fi" the answer holds one suggestion,
            // yet two rows show: "Result fi" and the row offering all results for it.
            QCOMPARE(rowTexts(), (QStringList{"Result " + typed, QString::fromUtf8("See all results for \u201C") +
                                                                     typed + QString::fromUtf8("\u201D")}));
            saveSnapshot(m_window.get(), "search_suggestions_open");
        }
    }

    // Two requests overlap: "fik" is answered after 700 ms and "fiki" at once, so the older answer
    // arrives last.
    void staleAnswersAreDropped()
    {
        answerWithQuery([](const QString &query) { return query == "fik" ? 700 : 0; });
        build();
        typeText(m_field->lineEdit(), "fik");
        // The first request must be out before more is typed. Otherwise the pause would start
        // again and a single request would cover both texts.
        QVERIFY(m_service->waitForRequests(kPath, 1, 2000));
        QVERIFY(m_field->isLoading());
        typeText(m_field->lineEdit(), "i");
        QVERIFY(m_service->waitForRequests(kPath, 2, 2000));
        QTRY_VERIFY(m_field->isOpen());
        QCOMPARE(m_field->suggestions().first().text, QStringLiteral("Result fiki"));
        // Counts the late answer to "fik" as well; checking before it was sent would pass without
        // testing anything.
        QTRY_COMPARE(m_service->answeredCount(kPath), 2);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(m_field->suggestions().size(), 1);
        QCOMPARE(m_field->suggestions().first().text, QStringLiteral("Result fiki"));
        QVERIFY(!m_field->isLoading());
    }

    // The three answers in order are a suggestion for "or", an empty list for "oro" and a status
    // 500 for "orom". The empty list has to close what the first one opened, and the failure must
    // not open it again.
    void emptyAnswersAndFailuresCloseTheList()
    {
        int call = 0;
        m_service->on(kPath, [&call](const HttpRequest &) {
            ++call;
            if (call == 1)
                return HttpReply::json({{"suggestions", QJsonArray{suggestion("Oromay")}}});
            if (call == 2)
                return HttpReply::json({{"suggestions", QJsonArray{}}});
            return HttpReply::text("{}", 500);
        });
        build();
        typeText(m_field->lineEdit(), "or");
        QTRY_VERIFY(m_field->isOpen());
        typeText(m_field->lineEdit(), "o");
        QTRY_COMPARE(call, 2);
        QTRY_VERIFY(!m_field->isOpen());
        typeText(m_field->lineEdit(), "m");
        QTRY_COMPARE(call, 3);
        // The call counter rises when the service handles the request, before the field has read
        // the reply. Waiting for the loading state to end makes sure the failure has been taken
        // in.
        QTRY_VERIFY(!m_field->isLoading());
        QVERIFY(!m_field->isOpen());
        QVERIFY(m_submitted.isEmpty());
    }

    void focusClosesLateAndReopensWithoutRequest()
    {
        answerWithQuery();
        build();
        typeText(m_field->lineEdit(), "de");
        QTRY_VERIFY(m_field->isOpen());

        // Leaving the field closes the list only after a delay, so a quick return of the focus has
        // to cancel the closing.
        m_other->setFocus();
        // The user comes back before the list's closing delay ends...
        QTest::qWait(40);
        m_field->lineEdit()->setFocus();
        // ...so it must stay open: the pause outlasts that delay.
        QTest::qWait(200);
        QVERIFY(m_field->isOpen());

        m_other->setFocus();
        QTRY_VERIFY(!m_field->isOpen());
        m_field->lineEdit()->setFocus();
        QTRY_VERIFY(m_field->isOpen());
        // Still the one request made for "de": opening again on focus shows the suggestions
        // already held.
        QCOMPARE(m_service->requestCount(kPath), 1);
    }

    // A suggestion with a url opens a route and one with a blank url submits its text. The page
    // path with id=12 is turned into the app's route "/books/12".
    void pickingASuggestion()
    {
        m_service->on(kPath, [](const HttpRequest &) {
            return HttpReply::json({{"suggestions", QJsonArray{suggestion("Oromay", "book", "/book.php?id=12"),
                                                               suggestion("Bealu Girma", "author", " ")}}});
        });
        build();
        typeText(m_field->lineEdit(), "or");
        QTRY_VERIFY(m_field->isOpen());
        clickWhenShown(m_field->rows().at(0));
        QCOMPARE(m_opened, QStringList{"/books/12"});
        QCOMPARE(m_field->text(), QStringLiteral("Oromay"));
        QVERIFY(!m_field->isOpen());
        // A pick has to give up the focus. Setting the focus on a widget that already has it sends
        // no focus event, and the list would not open again below.
        QVERIFY(!m_field->lineEdit()->hasFocus());

        m_field->lineEdit()->setFocus();
        QTRY_VERIFY(m_field->isOpen());
        // The box now reads "Oromay", but the list still holds both suggestions of the first
        // answer, so the second one is at index 1.
        clickWhenShown(m_field->rows().at(1));
        QCOMPARE(m_submitted, QStringList{"Bealu Girma"});
    }

    void submittingHandsTheTrimmedText()
    {
        answerWithQuery();
        build();
        typeText(m_field->lineEdit(), "  love ");
        // Return comes straight after the typing, so the submission doesn't wait for the pause or
        // for an answer.
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Return);
        QCOMPARE(m_submitted, QStringList{"love"});
        QVERIFY(!m_field->lineEdit()->hasFocus());

        // The list comes back on focus; with the box emptied its last row
        // reads "See all results".
        QTRY_VERIFY(!m_field->suggestions().isEmpty());
        m_field->setText(QString());
        m_field->lineEdit()->setFocus();
        QTRY_VERIFY(m_field->isOpen());
        QCOMPARE(rowTexts().last(), QStringLiteral("See all results"));
        clickWhenShown(m_field->rows().last());
        // With an empty box the last row submits an empty string; it is not ignored.
        QCOMPARE(m_submitted, (QStringList{"love", ""}));
    }

    void typeIconsAreCaseSensitive()
    {
        // Types are matched exactly: "Book" is not "book" and gets the search glyph.
        QCOMPARE(suggestionTypeGlyph("book"), Glyph::kBook);
        QCOMPARE(suggestionTypeGlyph("Book"), Glyph::kSearch);
        QCOMPARE(suggestionTypeGlyph("audio"), Glyph::kHeadphones);
    }

    void rightEnd()
    {
        // The 300 ms delay keeps the field loading long enough for the strip at its right end to
        // be seen.
        m_service->on(kPath, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"suggestions", QJsonArray{}}});
            reply.delayMs = 300;
            return reply;
        });
        build();
        // Without showFilterButton there is no button at all, so the pointer is null.
        QVERIFY(!m_field->filterButton());
        const auto trailingVisible = [this] {
            return m_field->lineEdit()->findChild<QWidget *>("trailingStrip")->isVisible();
        };
        QVERIFY(!trailingVisible());
        typeText(m_field->lineEdit(), "ab");
        QTRY_VERIFY(m_field->isLoading());
        QVERIFY(trailingVisible());
        QTRY_VERIFY(!m_field->isLoading());
        QVERIFY(!trailingVisible());

        int filters = 0;
        SearchSuggestionsFieldOptions options;
        options.showFilterButton = true;
        options.filterActive = true;
        options.onFilter = [&filters] { ++filters; };
        // Replaces the first window; the pointers to its field and line edit are set anew by
        // build().
        build(options);
        QCOMPARE(m_field->filterButton()->toolTip(), QStringLiteral("Filter"));
        QTest::mouseClick(m_field->filterButton(), Qt::LeftButton);
        QCOMPARE(filters, 1);
    }
};

// The class with Q_OBJECT is declared in a source file, so the file moc writes for it is included
// after it.
KIRU_TEST_MAIN(TestSearchSuggestionsField)
#include "tst_search_suggestions_field.moc"
