/*
 * Checks the searchable, paged list of books: a BooksBloc on the real data layer, a fake web
 * service and a settings file in a temporary folder, all held by ListFixture. The service numbers
 * its listings through the pages, so the book ids in the state show which answers were taken in.
 * Tests add an event, check at once what add must set by itself, and wait with the QTRY macros for
 * the rest. Request counts and delayed answers show when the bloc must ask for nothing or drop an
 * answer.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "books_backend.h"
#include "core/storage/app_local_storage.h"
#include "features/books/domain/usecases/get_books_use_case.h"
#include "features/books/presentation/states/books_bloc.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The list state holder on the fake web service, with a settings file of its own.
struct ListFixture {
    ListFixture()
        : store(std::make_shared<QSettings>(folder.filePath("settings.ini"), QSettings::IniFormat)),
          bloc(std::make_shared<BooksBloc>(std::make_shared<GetBooksUseCase>(backend.repository),
                                           std::make_shared<AppLocalStorage>(store)))
    {
    }

    // Keeps "never stored" (no value) apart from "stored as an empty text", a difference
    // onlyASearchStoresAnEmptyText depends on.
    std::optional<QString> lastSearch() const
    {
        const QVariant value = store->value("books_last_search");
        return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    }

    // Pages of `size` listings out of `total`, numbered on from the page asked for.
    void servePages(int total, int size = 20, int delayMs = 0)
    {
        backend.service.on(kBooks, [total, size, delayMs](const HttpRequest &request) {
            const int page = request.queryValue("page").toInt();
            // With a total of 45 and size 20, page 3 starts at 40 and the clamp leaves 5 listings,
            // 41 to 45. A page past the end would give a negative count, which the clamp turns
            // into an empty list.
            const int first = (page - 1) * size;
            HttpReply reply = HttpReply::json({{"success", true},
                                               {"books", listingsJson(first + 1, std::clamp(total - first, 0, size))},
                                               {"total", total}});
            reply.delayMs = delayMs;
            return reply;
        });
    }

    // Members are built in this order: the store needs the folder's path, and the bloc needs the
    // backend and the store. They go in reverse, so the folder is removed last.
    QTemporaryDir folder;
    BooksBackend backend;
    std::shared_ptr<QSettings> store;
    std::shared_ptr<BooksBloc> bloc;
};

// Sets the query alone; the other criteria keep their defaults, and a test fills in those it
// needs.
BooksLoadRequested load(const QString &query = {})
{
    BooksLoadRequested event;
    event.criteria.query = query;
    return event;
}

} // namespace

class TestBooksBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadStoresAndSendsTheQueryUntrimmed()
    {
        ListFixture f;
        f.servePages(3);
        f.bloc->add(load(" tolkien "));
        // Checked without a wait: the text is stored within add, before any answer, and with its
        // spaces.
        QCOMPARE(f.lastSearch(), std::optional<QString>(" tolkien "));
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        const HttpRequest request = f.backend.service.last(kBooks);
        QCOMPARE(request.queryValue("search"), QStringLiteral(" tolkien "));
        QVERIFY(request.queryValue("seed").toInt() > 0);
        // The state keeps the seed it sent, so that further pages can be asked for with the same
        // one.
        QCOMPARE(f.bloc->state().randomSeed, request.queryValue("seed").toInt());
    }

    void onlyASearchStoresAnEmptyText()
    {
        ListFixture f;
        f.servePages(3);
        f.bloc->add(load());
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        // A load with an empty query leaves the setting untouched, while the search below stores
        // the empty text.
        QVERIFY(!f.lastSearch());
        f.bloc->add(BooksSearchChanged{QString()});
        QCOMPARE(f.lastSearch(), std::optional<QString>(QString()));
    }

    void pagesUntilTheTotalIsReached()
    {
        ListFixture f;
        f.servePages(45);
        BooksLoadRequested event = load();
        // An edition and a seller of 0 count as not set: the query below holds only seed, page and
        // limit.
        event.criteria.edition = 0;
        event.criteria.sellerId = 0;
        f.bloc->add(event);
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        QCOMPARE(f.bloc->state().books.size(), 20);
        QVERIFY(f.bloc->state().hasMore);
        // The bloc picks the seed itself, so the test reads it back from the request to build the
        // expected query.
        const QString seed = f.backend.service.last(kBooks).queryValue("seed");
        QCOMPARE(queryText(f.backend.service.last(kBooks)), QStringLiteral("seed=%1&page=1&limit=20").arg(seed));

        for (int page = 2; page <= 3; ++page) {
            f.bloc->add(BooksLoadMoreRequested{});
            QTRY_COMPARE(f.bloc->state().page, page);
            QCOMPARE(f.backend.service.last(kBooks).queryValue("seed"), seed);
        }
        // 20 + 20 + 5 listings: further pages are added to the list and do not replace it.
        QCOMPARE(f.bloc->state().books.size(), 45);
        QCOMPARE(f.bloc->state().books.last().bookId, 45);
        QVERIFY(!f.bloc->state().hasMore);

        f.bloc->add(BooksLoadMoreRequested{});
        // The last page is in: nothing may be asked; a short moment for a wrong request.
        QTest::qWait(50);
        QCOMPARE(f.backend.service.requestCount(kBooks), 3);
    }

    void anAnswerWithoutTotalEndsThePaging()
    {
        ListFixture f;
        // The list comes under "data" here instead of "books", and without a total. The 20
        // listings received then count as the total, so paging ends although the page was full.
        f.backend.service.reply(kBooks, {{"success", true}, {"data", listingsJson(1, 20)}});
        f.bloc->add(load());
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        QCOMPARE(f.bloc->state().totalAvailable, 20);
        QVERIFY(!f.bloc->state().hasMore);
    }

    void aBurstOfLoadMoreAsksOnce()
    {
        ListFixture f;
        // The 150 ms keep the first request for page 2 open while the other four events come in.
        f.servePages(100, 20, 150);
        f.bloc->add(load());
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        for (int i = 0; i < 5; ++i)
            f.bloc->add(BooksLoadMoreRequested{});
        QVERIFY(f.bloc->state().isLoadingMore);
        QTRY_COMPARE(f.bloc->state().page, 2);
        // One request for the first page and one for page 2; the other four events sent nothing.
        QCOMPARE(f.backend.service.requestCount(kBooks), 2);
    }

    void aFailedFurtherPageOnlyEndsLoadingMore()
    {
        ListFixture f;
        f.servePages(45);
        f.bloc->add(load());
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        const BooksState before = f.bloc->state();
        f.backend.service.reply(kBooks, {{"success", false}, {"message", "Busy"}});
        f.bloc->add(BooksLoadMoreRequested{});
        QTRY_VERIFY(!f.bloc->state().isLoadingMore);
        // Compares the state as a whole with the copy taken before, so the failure may leave
        // neither its message nor a new page number behind.
        QCOMPARE(f.bloc->state(), before);

        // The same page is asked for again.
        f.servePages(45);
        f.bloc->add(BooksLoadMoreRequested{});
        QTRY_COMPARE(f.bloc->state().page, 2);
        QCOMPARE(f.backend.service.last(kBooks).queryValue("page"), QStringLiteral("2"));
    }

    void aFailedFirstPageShowsItsMessage()
    {
        ListFixture f;
        f.backend.service.reply(kBooks, {{"success", false}, {"message", "Search is down"}});
        f.bloc->add(load());
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Failure);
        QCOMPARE(f.bloc->state().errorMessage, std::optional<QString>("Search is down"));
        QVERIFY(f.bloc->state().books.isEmpty());
    }

    void aSearchKeepsTheFiltersAndANewLoadReplacesThem()
    {
        ListFixture f;
        f.servePages(5);
        BooksLoadRequested event = load("old");
        event.criteria.category = "Fiction";
        event.criteria.minPrice = 100.0;
        event.criteria.language = "Amharic";
        f.bloc->add(event);
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);

        f.bloc->add(BooksSearchChanged{"new"});
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        // The seed differs from run to run, so only the part in front of it is compared. The
        // language is not in that part, which is why the state is checked for it below.
        QCOMPARE(queryText(f.backend.service.last(kBooks)).section("&seed", 0, 0),
                 QStringLiteral("search=new&category=Fiction&min_price=100.0"));
        QCOMPARE(f.bloc->state().criteria.language, std::optional<QString>("Amharic"));

        f.bloc->add(load("plain"));
        // Read right after add: a load replaces the criteria at once, without waiting for its
        // answer.
        QCOMPARE(f.bloc->state().criteria.category, QString());
        QVERIFY(!f.bloc->state().criteria.minPrice && !f.bloc->state().criteria.language);
    }

    // Latest request wins: neither an older first page nor an older further
    // page ever reaches the list of a newer search.
    void staleAnswersAreDropped()
    {
        ListFixture f;
        f.backend.service.on(kBooks, [](const HttpRequest &request) {
            const QString search = request.queryValue("search");
            const int page = request.queryValue("page").toInt();
            // The "slow" search returns ids from 501, page 2 returns 21 to 40 and a first page 1
            // to 20, so the first id and the size give away a stray answer.
            const int first = search == "slow" ? 500 : (page - 1) * 20;
            HttpReply reply =
                HttpReply::json({{"success", true}, {"books", listingsJson(first + 1, 20)}, {"total", 60}});
            reply.delayMs = (search == "slow" || page == 2) ? 300 : 0;
            return reply;
        });
        f.bloc->add(load());
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);

        f.bloc->add(BooksLoadMoreRequested{});   // page 2 of the first search, slow
        f.bloc->add(BooksSearchChanged{"slow"}); // slow first page
        f.bloc->add(BooksSearchChanged{"fast"}); // the one that counts
        QTRY_COMPARE(f.bloc->state().status, BooksStatus::Success);
        // Four requests in all: the first page, its page 2, "slow" and "fast". All four must be
        // answered before the list is judged.
        QVERIFY(f.backend.service.waitForRequests(kBooks, 4));
        QTRY_COMPARE(f.backend.service.answeredCount(kBooks), 4);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(f.bloc->state().criteria.query, QStringLiteral("fast"));
        QCOMPARE(f.bloc->state().books.size(), 20);
        QCOMPARE(f.bloc->state().books.first().bookId, 1);
        QCOMPARE(f.bloc->state().page, 1);
        // The page 2 request was overtaken by a search, and its loading flag must not outlive it.
        QVERIFY(!f.bloc->state().isLoadingMore);
    }

    void derivedValues_data()
    {
        QTest::addColumn<BooksCriteria>("criteria");
        QTest::addColumn<bool>("active");
        // These fields are set, yet none of them counts as an active filter.
        BooksCriteria none;
        none.query = "x";
        none.author = "y";
        none.featured = true;
        none.edition = 1;
        none.sellerId = 4;
        QTest::newRow("search, author, featured, edition, seller") << none << false;
        BooksCriteria negative;
        // A minimum price counts as soon as it is set, whatever its sign; a language that is set
        // but empty, further down, does not.
        negative.minPrice = -5.0;
        QTest::newRow("a negative minimum") << negative << true;
        BooksCriteria emptyLanguage;
        emptyLanguage.language = QString();
        QTest::newRow("an empty language") << emptyLanguage << false;
        BooksCriteria sorted;
        sorted.sort = "newest";
        QTest::newRow("a sort") << sorted << true;
    }
    void derivedValues()
    {
        QFETCH(BooksCriteria, criteria);
        QFETCH(bool, active);
        BooksState state;
        state.criteria = criteria;
        QCOMPARE(state.hasActiveFilters(), active);
        // Without a total the hint carries no number.
        QCOMPARE(state.searchHint(), QStringLiteral("Search books..."));
        state.totalAvailable = 1234;
        // The total is rounded down to a multiple of ten and grouped by thousands: 1234 becomes
        // "1,230+".
        QCOMPARE(state.searchHint(), QStringLiteral("Search 1,230+ books..."));
    }
};

KIRU_TEST_GUILESS_MAIN(TestBooksBloc)
#include "tst_books_bloc.moc"
