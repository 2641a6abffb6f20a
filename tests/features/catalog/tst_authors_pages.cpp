/*
 * Opens the author directory and the author page inside the whole app and checks what they show,
 * what they ask the server and where a tap leads. StorefrontFixture stands between the two sides:
 * a test sets the canned answer for the "authors" action, opens a route, acts on the page's
 * widgets, then reads back the requests and the router's location. Answers can be replaced in the
 * middle of a test, which is how the retries are tested. Replies arrive through the event loop, so
 * results are awaited with QTRY macros, while a fixed short wait is used where nothing should
 * happen.
 */
#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "author_storefront_fixture.h"
#include "core/utils/view_clock.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/catalog/presentation/pages/author_detail_page.h"
#include "features/catalog/presentation/pages/authors_page.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "support/manual_view_clock.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Builds one directory row as the service sends it. Keys in extra are inserted last, so they
// replace a base key of the same name.
QJsonObject author(int id, const QString &name, int count, QJsonObject extra = {})
{
    QJsonObject row{{"author_id", id}, {"name", name}, {"book_count", count}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

QStringList labelTexts(const QList<QWidget *> &tiles, const QString &objectName)
{
    QStringList texts;
    for (QWidget *tile : tiles) {
        auto *label = tile->findChild<QLabel *>(objectName);
        texts.append(label ? label->text() : QStringLiteral("<none>"));
    }
    return texts;
}

} // namespace

// The author directory and an author's page in the whole app.
class TestAuthorsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this after each test, failed ones included, so a manual clock installed by one
    // test does not stay in place for the next.
    void cleanup() { ViewClock::install(nullptr); }

    // The directory asks the server after a pause in typing; the steps are
    // "type:<keys>", "wait:<ms>" (the search clock moves on), "enter" and
    // "clear".
    void directorySearchesAfterAPause_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("searches"); // after the first load's ""
        // Both keys go into the same field, so the second search is for "ab", not "b".
        QTest::newRow("a, pause, b") << QStringList{"type:a", "wait:300", "type:b", "wait:300"}
                                     << QStringList{"a", "ab"};
        // "b" arrives 100 ms after "a", before the pause is over, so "a" is not searched alone.
        // The last two waits add up to 280 ms after "b", which is enough for the search to go out.
        QTest::newRow("fast keys") << QStringList{"type:a", "wait:100", "type:b", "wait:279", "wait:1"}
                                   << QStringList{"ab"};
        // The wait after Enter shows that the search still pending from the typing does not send
        // "ab" a second time.
        QTest::newRow("enter at once") << QStringList{"type:ab", "enter", "wait:600"} << QStringList{"ab"};
        // The spaces are trimmed away, so the request carries an empty search, the same as the
        // first load.
        QTest::newRow("spaces only load everything") << QStringList{"type:   ", "wait:300"} << QStringList{""};
        QTest::newRow("clear reloads everything")
            << QStringList{"type:ab", "enter", "clear", "wait:600"} << QStringList{"ab", ""};
    }
    void directorySearchesAfterAPause()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, searches);
        // Installed before the page opens, so the search pause runs on this clock and moves only
        // when a "wait" step advances it.
        const auto clock = ManualViewClock::install();
        StorefrontFixture f;
        f.rows(QStringLiteral("authors"), {author(1, QStringLiteral("Haddis Alemayehu"), 2)});
        auto *page = f.open<AuthorsPage>(QStringLiteral("/authors"));
        QVERIFY(page);
        // The first load asks with an empty search. It has to be recorded before any typing,
        // because the expected list below starts with it.
        QTRY_COMPARE(f.searches(), QStringList{QString()});
        for (const QString &step : steps) {
            // The text after the first colon: "type:   " gives three spaces, and "enter" or
            // "clear", having no colon, give an empty string.
            const QString value = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("type:")))
                QTest::keyClicks(page->searchField(), value);
            else if (step.startsWith(QLatin1String("wait:")))
                clock->advance(value.toInt());
            else if (step == QLatin1String("enter"))
                QTest::keyClick(page->searchField(), Qt::Key_Return);
            else if (step == QLatin1String("clear"))
                page->clearAction()->trigger();
        }
        const QStringList expected = QStringList{QString()} + searches;
        // The clock is manual but the requests still travel through the event loop, so the number
        // of searches is awaited before their texts are compared.
        QTRY_COMPARE(f.searches().size(), expected.size());
        QCOMPARE(f.searches(), expected);
        // The clear action follows the search in force, not the raw text: in the spaces row the
        // field is not empty, yet the action is hidden.
        QCOMPARE(page->clearAction()->isVisible(), !searches.last().isEmpty());
    }

    void aSlowAnswerForAnOlderSearchIsDropped()
    {
        StorefrontFixture f;
        f.answers.insert(QStringLiteral("authors"), [](const HttpRequest &request) {
            const QString search = request.queryValue(QStringLiteral("search"));
            HttpReply reply = HttpReply::json(
                {{"success", true}, {"items", QJsonArray{author(1, QStringLiteral("Found ") + search, 1)}}});
            // Only the answer for "a" is slow. The search for "ab" is sent after it but is
            // answered first, so the older rows arrive last.
            if (search == QLatin1String("a"))
                reply.delayMs = 400;
            return reply;
        });
        auto *page = f.open<AuthorsPage>(QStringLiteral("/authors"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        QTest::keyClicks(page->searchField(), QStringLiteral("a"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QTest::keyClicks(page->searchField(), QStringLiteral("b"));
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        // Three answers: the first load's, the one for "a" and the one for "ab".
        QTRY_COMPARE(f.service.answeredCount(kCatalogAppPagesApi), 3);
        // The late answer for "a" has arrived; give it a turn to land.
        QTest::qWait(50);
        QCOMPARE(page->bloc().state().search, QStringLiteral("ab"));
        QCOMPARE(page->bloc().state().items.first().name, QStringLiteral("Found ab"));
    }

    void directoryCountsAndInitialsInBothLayouts_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QStringList>("counts");
        // The counts follow the rows' order, 1, 0 and 2 books: only 1 takes the singular, and zero
        // takes the plural.
        QTest::newRow("list") << false
                              << QStringList{"1 listing available", "0 listings available", "2 listings available"};
        QTest::newRow("grid") << true << QStringList{"1 book", "0 books", "2 books"};
    }
    void directoryCountsAndInitialsInBothLayouts()
    {
        QFETCH(bool, grid);
        QFETCH(QStringList, counts);
        StorefrontFixture f;
        // The three names cover the initial's cases: " bealu Girma" is trimmed and capitalised to
        // "B", a blank name falls back to "?", and an Ethiopic letter, which has no upper case, is
        // kept as it is.
        f.rows(QStringLiteral("authors"),
               {author(1, QStringLiteral(" bealu Girma"), 1), author(2, QStringLiteral("   "), 0),
                author(3, QStringLiteral("ሀዲስ ዓለማየሁ"), 2)});
        auto *page = f.open<AuthorsPage>(QStringLiteral("/authors"));
        QTRY_COMPARE(page->authorTiles().size(), 3);
        // The toggle is named after the layout it switches to, so it reads "Grid view" while the
        // list is on show.
        QCOMPARE(page->layoutToggle()->accessibleName(), QStringLiteral("Grid view"));
        if (grid) {
            press(page->layoutToggle());
            QTRY_VERIFY(page->showsGrid());
            QCOMPARE(page->layoutToggle()->accessibleName(), QStringLiteral("List view"));
        }
        // The tiles are fetched again after the switch instead of being kept from before it, so
        // the labels read are those of the layout now on show.
        QTRY_COMPARE(page->authorTiles().size(), 3);
        QCOMPARE(labelTexts(page->authorTiles(), QStringLiteral("authorCount")), counts);
        QCOMPARE(labelTexts(page->authorTiles(), QStringLiteral("authorInitial")),
                 (QStringList{"B", "?", QStringLiteral("ሀ")}));
        saveSnapshot(f.app.get(), grid ? "authors_grid" : "authors_list");
    }

    void noAuthorsFoundAndAFailureThatRetries()
    {
        StorefrontFixture f;
        f.answers.insert(QStringLiteral("authors"), [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "Directory closed"}});
        });
        auto *page = f.open<AuthorsPage>(QStringLiteral("/authors"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        auto *error = qobject_cast<ErrorView *>(page->statusBody()->view());
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Directory closed"));
        // The answer is replaced before the retry button is pressed, so the retry finds an empty
        // directory and the page moves from the failure to its empty text.
        f.rows(QStringLiteral("authors"), {});
        press(error->findChild<QPushButton *>());
        QTRY_COMPARE(emptyText(page->statusBody()), QStringLiteral("No authors found"));
    }

    // Tapping an author opens their page, or without an id the listings
    // under their name, or nothing without either.
    void openingAnAuthor_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("location");
        QTest::newRow("with an id") << 12 << "Bealu Girma"
                                    << "/authors/12";
        // The name has to be percent-encoded: a bare "&" would end the query value, and the
        // listings would be filtered by "Haddis " alone.
        QTest::newRow("id 0, a name") << 0 << "Haddis & Sons Ltd"
                                      << "/books?author=Haddis%20%26%20Sons%20Ltd";
        // The expected location is the one the page is opened at, so the comparison would pass at
        // once even if a wrong move were about to follow. That is why this row waits first.
        QTest::newRow("id 0, no name") << 0 << ""
                                       << "/authors";
    }
    void openingAnAuthor()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, location);
        StorefrontFixture f;
        f.rows(QStringLiteral("authors"), {author(id, name, 1)});
        auto *page = f.open<AuthorsPage>(QStringLiteral("/authors"));
        QTRY_COMPARE(page->authorTiles().size(), 1);
        press(page->authorTiles().first()->findChild<QPushButton *>(QStringLiteral("authorView")));
        if (location == QLatin1String("/authors"))
            QTest::qWait(50); // nothing to wait for: the tap must lead nowhere
        QTRY_COMPARE(f.router().location(), location);
    }

    // A route id that is not a number and the id zero end the same way: authorId is 0, and the
    // page shows "Not found" under the general title "Author".
    void anAuthorPageWithoutAnIdAsksNothing_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("a word") << "/authors/abc";
        QTest::newRow("zero") << "/authors/0";
    }
    void anAuthorPageWithoutAnIdAsksNothing()
    {
        QFETCH(QString, location);
        StorefrontFixture f;
        auto *page = f.open<AuthorDetailPage>(location);
        QVERIFY(page);
        QCOMPARE(page->authorId(), 0);
        QTRY_COMPARE(emptyText(page->statusBody()), QStringLiteral("Not found"));
        QCOMPARE(page->appBar()->title(), QStringLiteral("Author"));
        QTest::qWait(50); // nothing to wait for: no request may come
        // The directory beneath loads; the page itself asks for no author.
        for (const HttpRequest &request : f.requestsOf(QStringLiteral("authors")))
            QVERIFY(request.queryValue(QStringLiteral("author_id")).isEmpty());
        // Nor is any related content placed or asked for.
        QVERIFY(!page->findChild<ConnectedContentSection *>());
        QCOMPARE(f.service.requestCount(QStringLiteral("/api/content-connections.php")), 0);
    }

    void anAuthorPageShowsAboutOnlyWhenWritten_data()
    {
        QTest::addColumn<QJsonValue>("about");
        QTest::addColumn<bool>("heading");
        QTest::newRow("written") << QJsonValue("Poet and playwright.") << true;
        QTest::newRow("blank") << QJsonValue("   ") << false;
        // A default QJsonValue is null, and for null the handler leaves the "about" key out of the
        // reply altogether.
        QTest::newRow("absent") << QJsonValue() << false;
    }
    void anAuthorPageShowsAboutOnlyWhenWritten()
    {
        QFETCH(QJsonValue, about);
        QFETCH(bool, heading);
        StorefrontFixture f;
        f.answers.insert(QStringLiteral("authors"), [about](const HttpRequest &request) {
            QJsonObject found{{"name", "Tsegaye Gebre-Medhin"}, {"author_badge", "author"}};
            if (!about.isNull())
                found.insert("about", about);
            // Only a request for author 8 succeeds. The directory beneath uses the same action
            // without an author_id, so it gets the 404, which does not affect the page under test.
            return request.queryValue(QStringLiteral("author_id")) == QLatin1String("8")
                       ? HttpReply::json({{"success", true}, {"author", found}})
                       : HttpReply::json({{"success", false}, {"message", "Author not found"}}, 404);
        });
        auto *page = f.open<AuthorDetailPage>(QStringLiteral("/authors/8"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        QCOMPARE(page->appBar()->title(), QStringLiteral("Tsegaye Gebre-Medhin"));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("authorAbout")) != nullptr, heading);
        if (heading)
            QCOMPARE(page->findChild<QLabel *>(QStringLiteral("authorAboutText"))->text(),
                     QStringLiteral("Poet and playwright."));
        saveSnapshot(f.app.get(), "author_detail");
    }

    void anAuthorPageFailsAndRetries()
    {
        StorefrontFixture f;
        f.answers.insert(QStringLiteral("authors"), [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "Author not found"}}, 404);
        });
        auto *page = f.open<AuthorDetailPage>(QStringLiteral("/authors/8"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        auto *error = qobject_cast<ErrorView *>(page->statusBody()->view());
        QCOMPARE(error->message(), QStringLiteral("Author not found"));
        // Replaces the failing answer, so the request made by the retry button succeeds.
        f.answers.insert(QStringLiteral("authors"), [](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"author", QJsonObject{{"name", "Adam Reta"}}}});
        });
        press(error->findChild<QPushButton *>());
        QTRY_COMPARE(page->appBar()->title(), QStringLiteral("Adam Reta"));
        QStringList asked;
        for (const HttpRequest &request : f.requestsOf(QStringLiteral("authors")))
            asked.append(request.queryValue(QStringLiteral("author_id")));
        // Directory requests have no author_id and read as empty strings. Once they are removed,
        // two requests for "8" remain: the first load and the retry.
        asked.removeAll(QString()); // the directory beneath
        QCOMPARE(asked, (QStringList{"8", "8"}));
    }

    // The related content is the route's author's, in tabs, whatever id the
    // reply names.
    void anAuthorPageShowsTheRoutesAuthorsRelatedContent()
    {
        const QString connections = QStringLiteral("/api/content-connections.php");
        StorefrontFixture f;
        f.answers.insert(QStringLiteral("authors"), [](const HttpRequest &) {
            return HttpReply::json(
                {{"success", true}, {"author", QJsonObject{{"author_id", 99}, {"name", "Adam Reta"}}}});
        });
        const QJsonArray books{QJsonObject{{"title", "Mahlet"}, {"listing_location", "/books/3"}}};
        const QJsonArray posts{QJsonObject{{"post_id", 4}, {"title", "On Mahlet"}, {"full_name", "Abe"}}};
        f.service.reply(connections, {{"success", true},
                                      {"sections", QJsonObject{{"books", QJsonObject{{"items", books}}},
                                                               {"posts", QJsonObject{{"items", posts}}}}}});
        auto *page = f.open<AuthorDetailPage>(QStringLiteral("/authors/8"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        auto *related = page->findChild<ConnectedContentSection *>();
        QVERIFY(related);
        QCOMPARE(related->options().layout, ConnectedContentLayout::quantityTabs);
        QVERIFY(!related->options().showIdentity);
        QVERIFY(related->options().hiddenSections.isEmpty());
        // The tabs appear only after the connections reply has landed, so the first is awaited;
        // the second comes from the same reply and can be checked directly.
        QTRY_VERIFY(related->findChild<QPushButton *>(QStringLiteral("connectedTab_books")));
        QVERIFY(related->findChild<QPushButton *>(QStringLiteral("connectedTab_posts")));
        // One request fills both tabs.
        QCOMPARE(f.service.requestCount(connections), 1);
        const HttpRequest asked = f.service.last(connections);
        QCOMPARE(asked.queryValue(QStringLiteral("author_id")), QStringLiteral("8"));
        // The author is identified by author_id alone, without the source_type and source_id pair.
        QVERIFY(!asked.hasQuery(QStringLiteral("source_type")) && !asked.hasQuery(QStringLiteral("source_id")));
        saveSnapshot(f.app.get(), "author_detail_related");
    }
};

// Q_OBJECT is used in a .cpp file, so the generated .moc has to be included here; without it the
// class's meta-object code would be missing at link time.
KIRU_TEST_MAIN(TestAuthorsPages)
#include "tst_authors_pages.moc"
