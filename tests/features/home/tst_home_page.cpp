/*
 * Runs the app's home page against a fake web service and checks what a user would see: layouts,
 * scrolling, loading and failure, the hero's slides and the sections below. A test shapes the JSON
 * feed, builds a fixture that registers the replies and starts the app, waits for the page, then
 * clicks, resizes or navigates and compares widgets, router location or request counts. Replies
 * have to be in place before the app starts, because the page asks for its feed on its own. View
 * time comes from a manual clock that is renewed around each test, so the hero's slides move only
 * when a test advances it. A few tests skip the app and call the free helper functions with table
 * rows.
 */
#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <climits>

#include "core/theme/icon_glyphs.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/brand/brand_service_chip.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/ceremony/ceremony_rain_overlay.h"
#include "core/widgets/desktop/website_desktop_footer.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/search/search_suggestions_field.h"
#include "core/widgets/snack_bar.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/states/home_bloc.h"
#include "features/home/presentation/widgets/home_hero.h"
#include "features/home/presentation/widgets/home_search_band.h"
#include "features/home/presentation/widgets/home_section_parts.h"
#include "features/home/presentation/widgets/home_sections.h"
#include "support/manual_view_clock.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The fixture answers on this path and the tests replace or count requests on it, so they have to
// share one spelling.
const QString kHomePath = QStringLiteral("/api/home-api.php");

// The price follows from the id: book 42 costs 142. No category is set, so the location of such a
// book depends on its id alone.
QJsonObject homeBook(int id, const QString &title)
{
    return {{"book_id", id}, {"title", title}, {"price", 100 + id}, {"author_name", "Author"}};
}

// Each slide is itself an array, here of one book. Ids start at 100 to stay clear of the featured
// book 42, while titles count from 1: the slide at index 0 is book 100, "Slide 1".
QJsonArray homeSlidesJson(int count)
{
    QJsonArray slides;
    for (int i = 0; i < count; ++i)
        slides.append(QJsonArray{homeBook(100 + i, QStringLiteral("Slide %1").arg(i + 1))});
    return slides;
}

// Several tests lean on details of this feed. There is exactly one featured book, which is how the
// scrolling test finds its section; the author has id 0 and the review names no reviewer, which
// brings out the fallbacks; and the count of 60 appears in the search placeholder. Change a value
// here and the expectations below have to follow.
QJsonObject fullHomeReply(int slides = 3)
{
    return {{"success", true},
            {"hero", QJsonObject{{"title", "Books for everyone"}, {"slides", homeSlidesJson(slides)}}},
            {"featured", QJsonArray{homeBook(42, "Oromay")}},
            {"categories", QJsonArray{QJsonObject{{"name", "Fiction"}, {"count", 3}}}},
            {"authors", QJsonArray{QJsonObject{{"author_id", 0}, {"name", "Haddis Alemayehu"}}}},
            {"posts", QJsonArray{QJsonObject{{"post_id", 4}, {"title", "A post"}}}},
            {"events", QJsonArray{QJsonObject{{"event_id", 0}, {"title", "A fair"}}}},
            {"reviews", QJsonArray{QJsonObject{{"title", "Great"}, {"rating", 3.5}}}},
            {"available_books_count", 60}};
}

// The whole app on a fake web service answering the home feed.
struct HomeAppFixture : WholeAppFixture {
    // Registers the answers first, then starts the app and sizes its window. A caller that needs
    // another feed passes it in; one that needs another handler for the very first request can't
    // use this fixture, as the app is already running when the constructor returns.
    explicit HomeAppFixture(const QJsonObject &reply = fullHomeReply(), bool signedIn = false, int width = 1280,
                            int versionDelayMs = 0)
    {
        // With a delay of 0 the version path is left as the base fixture has it. Otherwise the
        // answer names build 1 as both latest and minimum and is held back, which keeps the update
        // check open for that long.
        if (versionDelayMs > 0) {
            service.on(QStringLiteral("/api/app-version.php"), [versionDelayMs](const HttpRequest &) {
                HttpReply answer = HttpReply::json(
                    {{"success", true},
                     {"windows", QJsonObject{{"latest_version", "1.0.0"}, {"latest_build", 1}, {"min_build", 1}}}});
                answer.delayMs = versionDelayMs;
                return answer;
            });
        }
        // The flag is captured by value because the handler is kept by the service and runs after
        // the constructor's parameters are gone. Signed out, the reply is a 401 with success
        // false, though the user object is still in the body.
        service.on(QStringLiteral("/api/me.php"), [signedIn](const HttpRequest &) {
            return HttpReply::json(
                {{"success", signedIn}, {"user", QJsonObject{{"user_id", 7}, {"full_name", "Sample Reader"}}}},
                signedIn ? 200 : 401);
        });
        service.reply(QStringLiteral("/api/notifications.php"), {{"success", true}, {"notifications", QJsonArray()}});
        service.reply(kHomePath, reply);
        // Starting comes after the replies above, since the app may send its first requests
        // straight away.
        start(signedIn);
        app->resize(width, 800);
    }

    // QTRY_VERIFY leaves its function with a plain return, which would not compile in one that
    // returns a pointer, so it sits in a void lambda. On a timeout the test is marked failed and
    // execution goes on here, so callers still check the result before using it.
    HomePage *home()
    {
        HomePage *page = nullptr;
        [&] { QTRY_VERIFY((page = this->page<HomePage>()) != nullptr && page->isVisible()); }();
        return page;
    }

    // The home page once its feed shows.
    HomePage *loaded()
    {
        HomePage *page = home();
        if (!page)
            return nullptr;
        // The hero is the sign that the feed is in. A timeout here is recorded as a failure, yet
        // the page is still returned: a non-null result says that the page exists, not that its
        // hero shows.
        [&] { QTRY_VERIFY(page->hero() && page->hero()->isVisible()); }();
        return page;
    }

    std::shared_ptr<HomeBloc> bloc() { return container->get<HomeBloc>(); }
};

// Visibility is judged relative to root, so a widget counts even if something above root hides it.
// Without a name, each W below root is considered. Callers take first() and last() of the result,
// so the order of findChildren matters to them.
template <typename W> QList<W *> shown(QWidget *root, const QString &name = {})
{
    QList<W *> result;
    for (W *widget : root->findChildren<W *>(name)) {
        if (widget->isVisibleTo(root))
            result.append(widget);
    }
    return result;
}

} // namespace

// QtTest runs the private slots as tests, once per row where a slot of the same name ending in
// _data supplies a table. init and cleanup are special names that run around each of those runs.
class TestHomePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The clock scope exists before the test body builds its app, and cleanup drops it after the
    // body's local fixture has been destroyed. An app therefore never outlives the clock it was
    // built under.
    void init() { m_clock = std::make_unique<ManualClockScope>(); }
    void cleanup() { m_clock.reset(); }

    // The two rows sit on either side of the switch: 899 is still narrow, 900 is already wide.
    void narrowAndWideLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    // Both layouts keep all their widgets and only hide what does not belong, so the checks look
    // up each widget and compare its visibility instead of its presence.
    void narrowAndWideLayouts()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        HomeAppFixture f(fullHomeReply(), false, width);
        HomePage *page = f.loaded();
        QVERIFY(page);
        // The layout mode may settle after the hero shows, so this one waits; the checks after it
        // rely on the mode being final.
        QTRY_COMPARE(page->showsWideLayout(), wide);
        QCOMPARE(page->hero()->strip()->isVisibleTo(page), !wide);
        QCOMPARE(page->findChild<HomeSearchBand *>()->isVisibleTo(page), !wide);
        // Nine is the full set of services, the same number that servicesOpenTheirAreas expects
        // from the row's own list.
        QCOMPARE(shown<BrandServiceChip>(page).size(), wide ? 0 : 9);
        QCOMPARE(page->findChild<WebsiteDesktopFooter *>()->isVisibleTo(page), wide);
        QStringList grids;
        for (HomeSectionTitle *title : shown<HomeSectionTitle>(page))
            grids.append(title->title());
        QCOMPARE(grids.contains(QStringLiteral("Discover Books")), wide);
        QVERIFY(grids.contains(QStringLiteral("Featured Books")));
        // The text is built from available_books_count, 60 in the feed. It is checked at both
        // widths, since the field exists even while its band is hidden.
        QCOMPARE(page->findChild<HomeSearchBand *>()->field()->lineEdit()->placeholderText(),
                 QStringLiteral("Search 60+ books..."));
        saveSnapshot(f.app.get(), QStringLiteral("home_%1").arg(width));
        // Crossing the width moves the slides.
        f.app->resize(wide ? 700 : 1280, 800);
        QTRY_COMPARE(page->showsWideLayout(), !wide);
    }

    // On a wide window the hero is one column from the start, at most 1320
    // wide and centred (the shell already holds the page to that width),
    // with 48 kept free at its end.
    // Scrolled to its end, the page ends at the footer (and the bottom
    // clearance when narrow) whatever sizes the window went through: a
    // larger window once left its height behind as empty space.
    void theEndFollowsTheWindowSize_data()
    {
        // Each width here is 900 or more, so the wide layout with its footer applies in each row.
        // The rows of several sizes end smaller than their largest one, which is when leftover
        // height would show.
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("1366x768") << QList<QSize>{{1366, 768}};
        QTest::newRow("1920x1080 then 1366x768") << QList<QSize>{{1920, 1080}, {1366, 768}};
        QTest::newRow("1366x768, 1920x1080, 1366x768") << QList<QSize>{{1366, 768}, {1920, 1080}, {1366, 768}};
        QTest::newRow("1280x1000 then 1000x700") << QList<QSize>{{1280, 1000}, {1000, 700}};
    }
    // Takes the window through the sizes of the row, then measures the gap between the footer and
    // the end of the scrolled content at the last size.
    void theEndFollowsTheWindowSize()
    {
        QFETCH(QList<QSize>, sizes);
        HomeAppFixture f(fullHomeReply(), false, sizes.first().width());
        f.app->resize(sizes.first());
        HomePage *page = f.loaded();
        QVERIFY(page);
        auto *scroll = page->findChild<QScrollArea *>("homeScroll");
        auto *footer = page->findChild<WebsiteDesktopFooter *>();
        for (const QSize &size : sizes) {
            f.app->resize(size);
            // A resize may reach the window later than the call, so the size is awaited before the
            // next step.
            QTRY_COMPARE(f.app->size(), size);
            QTest::qWait(50); // the layouts settle over a few turns
        }
        QTRY_VERIFY(footer->isVisible());
        QWidget *content = scroll->widget();
        QTRY_VERIFY(content->height() >= scroll->viewport()->height());
        // Only the page's own end: nothing when the content is taller than
        // the window, the rest of the window when it is shorter. On a busy
        // machine the layouts take longer than the wait above to settle.
        const auto below = [&] { return content->height() - footer->geometry().bottom() - 1; };
        // QRect's bottom() is the last row inside the rectangle, hence the extra 1 in the lambda:
        // with content 2000 high and a footer at 1700 that is 300 high, bottom() is 1999 and the
        // gap is 2000 - 1999 - 1 = 0. Content no taller than the viewport passes without looking
        // at the gap. The condition is worked out afresh on each try.
        QTRY_VERIFY2(content->height() <= scroll->viewport()->height() || below() == 0,
                     qPrintable(QStringLiteral("%1 px under the footer").arg(below())));
        saveSnapshot(f.app.get(),
                     QStringLiteral("home_end_%1x%2").arg(sizes.last().width()).arg(sizes.last().height()));
    }

    void theWideHeroIsOneColumnFromTheStart()
    {
        HomeAppFixture f(fullHomeReply(), false, 1800);
        HomePage *page = f.loaded();
        QVERIFY(page);
        QTRY_VERIFY(page->showsWideLayout());
        HomeHero *hero = page->hero();
        // Measuring starts once the layout has spread the hero out; before that its width could be
        // anything.
        QTRY_VERIFY(hero->width() > 1200);
        QVERIFY(hero->width() <= 1320);
        const auto *brand = hero->findChild<QLabel *>(QStringLiteral("homeHeroTitle"));
        QVERIFY(brand);
        // The start is 48, or half the spare width where that is more. As the hero was just
        // checked to be at most 1320 wide, the second value is zero or less here: 1300 gives -10,
        // so 48 wins.
        const int start = std::max(48, (hero->width() - 1320) / 2);
        QTRY_COMPARE(brand->geometry().left(), start);
        // right() is the last column inside the label, which the extra 1 makes up for. With a
        // start of 48 the space after the title is 96: the same margin again plus the 48 kept
        // free.
        QCOMPARE(hero->width() - 1 - brand->geometry().right(), start + 48);
        QVERIFY(brand->alignment() & Qt::AlignLeading);
        QList<QWidget *> ctas;
        for (QAbstractButton *cta : hero->findChildren<QAbstractButton *>()) {
            // The hero's main buttons are told apart from its other buttons by their fixed width
            // of 140. If that width changes, the count below drops to 0.
            if (cta->isVisibleTo(hero) && cta->width() == 140)
                ctas.append(cta);
        }
        QCOMPARE(ctas.size(), 3);
        int leftmost = INT_MAX;
        for (QWidget *cta : ctas)
            leftmost = std::min(leftmost, cta->geometry().left());
        // The first button has to line up with the title, which is what makes the hero read as one
        // column.
        QCOMPARE(leftmost, start);
        saveSnapshot(f.app.get(), QStringLiteral("home_wide_hero"));
    }

    // Removes the featured key altogether, instead of sending an empty list, and expects a message
    // in place of the grid.
    void noFeaturedBooksSaysSo()
    {
        QJsonObject reply = fullHomeReply();
        reply.remove("featured");
        HomeAppFixture f(reply);
        HomePage *page = f.loaded();
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<QLabel *>(QStringLiteral("homeNoBooks")));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("homeNoBooks"))->text(),
                 QStringLiteral("No featured books yet"));
        // The wide page's "Discover Books" still has its slides and button.
        QCOMPARE(shown<QAbstractButton>(page, QStringLiteral("homeViewAllBooks")).size(), 1);
    }

    // A negative id marks a new release and opens under its positive value, so -7 becomes 7. A
    // positive id is a listing unless its category says "New release". Id 0 leads nowhere.
    void booksOpenTheirPages_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("location"); // empty: nothing opens
        QTest::newRow("new release -7") << -7 << ""
                                        << "/new-released/7";
        QTest::newRow("listing 42") << 42 << "Fiction"
                                    << "/books/42";
        QTest::newRow("release by category") << 5 << "New release"
                                             << "/new-released/5";
        QTest::newRow("id 0") << 0 << ""
                              << "";
    }
    void booksOpenTheirPages()
    {
        QFETCH(int, id);
        QFETCH(QString, category);
        QFETCH(QString, location);
        BookEntity book;
        book.bookId = id;
        // An empty category column leaves the entity's category as it was constructed, so the row
        // tests a book without one.
        if (!category.isEmpty())
            book.category = category;
        // The helper returns no value when nothing should open; turning that into an empty string
        // lets one column describe both outcomes.
        QCOMPARE(homeBookLocation(book).value_or(QString()), location);
    }

    void aFeaturedCardOpensItsListing()
    {
        HomeAppFixture f;
        HomePage *page = f.loaded();
        QVERIFY(page);
        auto *featured = shown<HomeBookGridSection>(page).last();
        // The section was picked by being the last one shown. This makes sure it is the featured
        // one before its first card is clicked.
        QCOMPARE(featured->books().first().bookId, 42);
        // Scrolled to again on each try: the page may still grow under it
        // while its sections settle.
        const auto placed = [page, featured] {
            page->scrollArea()->ensureWidgetVisible(featured->grid(), 0, 0);
            featured->grid()->placeVisibleCards();
            // A card may be missing until its cell is in view and placed, so a null result means
            // that the page has to be scrolled and the grid asked again.
            return featured->grid()->cardAt(0) != nullptr;
        };
        QTRY_VERIFY(placed());
        QTest::mouseClick(featured->grid()->cardAt(0), Qt::LeftButton, {},
                          featured->grid()->cardAt(0)->rect().center());
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/42"));
    }

    // The page is built and fed under the update check's page; once the
    // check ends, the cards in view show without the page being scrolled.
    void cardsInViewShowWhenTheUpdateCheckEnds()
    {
        // The version answer is held for 3000 ms, long enough for the page to load while the check
        // still covers it.
        HomeAppFixture f(fullHomeReply(), false, 1280, 3000);
        HomePage *page = f.loaded();
        QVERIFY(page);
        auto *gate = f.app->findChild<AppUpdateGate *>();
        QVERIFY(gate);
        // QTRY waits five seconds by default, which leaves little room after an answer that alone
        // takes three, so the limit is raised.
        QTRY_VERIFY_WITH_TIMEOUT(!gate->isChecking(), 15'000);
        HomeBookGridSection *first = shown<HomeBookGridSection>(page).first();
        // Makes sure the grid really is on screen. Otherwise a missing card would prove nothing,
        // as the test deliberately never scrolls.
        QVERIFY2(!first->grid()->viewport()->visibleRegion().isEmpty(), "the first grid is out of view");
        QTRY_VERIFY(first->grid()->cardAt(0) != nullptr);
    }

    void failureWithoutAFeedShowsRetry()
    {
        HomeAppFixture f({{"success", false}, {"message", "Down for upkeep"}});
        // Uses home() and not loaded(), because without a feed there is no hero to wait for.
        HomePage *page = f.home();
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<ErrorView *>() && page->findChild<ErrorView *>()->isVisible());
        QCOMPARE(page->findChild<ErrorView *>()->message(), QStringLiteral("Down for upkeep"));
        // The good feed has to be in place before the click, since the retry sends a new request
        // at once.
        f.service.reply(kHomePath, fullHomeReply());
        QTest::mouseClick(page->findChild<ErrorView *>()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(page->hero() && page->hero()->isVisible());
        QCOMPARE(page->hero()->title(), QStringLiteral("Books for everyone"));
    }

    void refreshesOfflineEndAndKeepTheFeed()
    {
        HomeAppFixture f;
        HomePage *page = f.loaded();
        QVERIFY(page);
        // Replaced only after the first load, so the page already holds a feed when its connection
        // starts to fail.
        f.service.on(kHomePath, [](const HttpRequest &) { return HttpReply::dropped(); });
        page->refresh();
        // The second call comes while the first is still running. However the two are combined,
        // the refreshing state has to end once the dropped answers are in.
        page->refresh();
        QVERIFY(page->isRefreshing());
        QTRY_VERIFY(!page->isRefreshing());
        // The feed stays, and Home says nothing of the failure over it.
        QCOMPARE(f.bloc()->state().status, HomeStatus::success);
        QVERIFY(page->hero()->isVisible());
        QCOMPARE(page->hero()->title(), QStringLiteral("Books for everyone"));
        QCOMPARE(currentSnackBarText(page), QString());
    }

    // The first load is slow and good, a refresh meanwhile fails fast: the
    // good feed replaces the error once it is in.
    void aSlowGoodLoadWinsOverAFastFailedRefresh()
    {
        // Built on the plain app fixture, because the slow handler has to be there for the first
        // request and HomeAppFixture starts the app in its constructor.
        WholeAppFixture f;
        f.serveAccount(false);
        int asked = 0;
        f.service.on(kHomePath, [&asked](const HttpRequest &) {
            // Answers by order of arrival: the first request gets the good feed after 600 ms,
            // later ones a 503 at once. The second request is thus answered before the first.
            if (++asked > 1)
                return HttpReply::json({{"success", false}, {"message", "Service busy"}}, 503);
            HttpReply reply = HttpReply::json(fullHomeReply());
            reply.delayMs = 600;
            return reply;
        });
        f.start(false);
        HomePage *page = nullptr;
        QTRY_VERIFY((page = f.page<HomePage>()) != nullptr && page->isVisible());
        // The first request must have arrived before refreshing. Otherwise the refresh could be
        // counted as the first and receive the slow good answer.
        QVERIFY(f.service.waitForRequests(kHomePath, 1));
        page->refresh();
        const auto bloc = f.container->get<HomeBloc>();
        // This state is passing: it has to be seen while the good answer is still held back, and
        // it proves that the failure really came first.
        QTRY_COMPARE(bloc->state().status, HomeStatus::failure);
        QTRY_VERIFY(page->hero() && page->hero()->isVisible());
        QCOMPARE(bloc->state().status, HomeStatus::success);
        // The error view may be gone or merely hidden; either will do.
        const auto *error = page->findChild<ErrorView *>();
        QVERIFY(!error || !error->isVisible());
    }

    void reloadRefreshesOnlyOnHome()
    {
        HomeAppFixture f;
        QVERIFY(f.loaded());
        QCOMPARE(f.service.requestCount(kHomePath), 1);
        auto *reload = f.app->findChild<QToolButton *>(QStringLiteral("pageNavReload"));
        QVERIFY(reload);
        reload->click();
        QVERIFY(f.service.waitForRequests(kHomePath, 2));
        f.router().go(QStringLiteral("/books"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books"));
        // click() on a disabled button does nothing, so the button has to be ready again before it
        // is used.
        QTRY_VERIFY(reload->isEnabled());
        reload->click();
        // Opening the list sends one request and the reload the second. Home's count stays at 2,
        // its load and its own reload, which shows that the button acts on the page in front.
        QVERIFY(f.service.waitForRequests(QStringLiteral("/api/books.php"), 2));
        QCOMPARE(f.service.requestCount(kHomePath), 2);
    }

    // The scroll position belongs to one visit: coming back from another
    // branch starts at the top again.
    void aVisitStartsAtTheTop()
    {
        HomeAppFixture f;
        HomePage *page = f.loaded();
        QVERIFY(page);
        QScrollBar *bar = page->findChild<QScrollArea *>(QStringLiteral("homeScroll"))->verticalScrollBar();
        // A scroll bar limits its value to its maximum, so with a shorter page the 200 set next
        // would quietly become less.
        QTRY_VERIFY(bar->maximum() > 200);
        bar->setValue(200);
        f.router().go(QStringLiteral("/books"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books"));
        f.router().go(QStringLiteral("/home"));
        // The page is looked up again because a new visit may be shown by another HomePage object
        // than the first.
        HomePage *back = f.home();
        QVERIFY(back);
        QCOMPARE(back->findChild<QScrollArea *>(QStringLiteral("homeScroll"))->verticalScrollBar()->value(), 0);
    }

    // Going to Home (the logo, the Home tab, its location) starts at the
    // top, from another page of its branch, from another branch or on Home
    // itself; Back returns to where the user was.
    void backToHomeKeepsItsPlace_data()
    {
        // "away" is the route taken from Home, empty for staying there; "way" is how the user
        // comes back; "keeps" tells whether the old scroll position is expected, the alternative
        // being the top.
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("Back from a book") << "book"
                                          << "back" << true;
        QTest::newRow("the page bar's Back from a book") << "book"
                                                         << "page bar" << true;
        QTest::newRow("the logo from a book") << "book"
                                              << "logo" << false;
        QTest::newRow("the Home tab from a book") << "book"
                                                  << "tab" << false;
        QTest::newRow("its location from a book") << "book"
                                                  << "location" << false;
        QTest::newRow("the Home tab from another branch") << "branch"
                                                          << "tab" << false;
        QTest::newRow("the logo on Home") << ""
                                          << "logo" << false;
        // A book opened and left, then another tab ("All Books"): Back comes
        // to Home from the other branch.
        QTest::newRow("Back from another branch") << "book, back, branch"
                                                  << "back" << true;
        QTest::newRow("the page bar's Back from another branch") << "book, back, branch"
                                                                 << "page bar" << true;
    }
    // Scrolls down, leaves by the row's route, returns by its way, then checks the position three
    // times, as a late layout or event could still move it, and at last that the cards in view are
    // drawn.
    void backToHomeKeepsItsPlace()
    {
        QFETCH(QString, away);
        QFETCH(QString, way);
        QFETCH(bool, keeps);
        HomeAppFixture f;
        // Alt+Left is sent to the window further down, and shortcuts act only in an active window.
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        HomePage *page = f.loaded();
        QVERIFY(page);
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        // Down to "Featured Books", its first card in view.
        HomeBookGridSection *featured = nullptr;
        for (HomeBookGridSection *section : shown<HomeBookGridSection>(page)) {
            // Found by its single book, as the feed has one featured book and three slides.
            if (section->books().size() == 1)
                featured = section;
        }
        QVERIFY(featured);
        QTRY_VERIFY(bar->maximum() > 200);
        // The section's top in content coordinates, cut to what the bar can reach: a section at
        // 1100 on a page with a maximum of 900 gives 900. The place to compare with is then read
        // back from the bar.
        bar->setValue(qMin(bar->maximum(), featured->mapTo(page->scrollArea()->widget(), QPoint()).y()));
        const int place = bar->value();
        QVERIFY(place > 0);

        // Matches both "book" and "book, back, branch", but not "branch" or the empty route.
        if (away.startsWith(QLatin1String("book"))) {
            CatalogBookCard *card = nullptr;
            QTRY_VERIFY((card = featured->grid()->cardAt(0)) != nullptr && card->isVisible());
            // Half the width is used on both axes, so on a card 160 wide the click lands at (80,
            // 80) whatever the card's height is.
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
            QTRY_COMPARE(f.router().location(), QStringLiteral("/books/42"));
        }
        if (away == QLatin1String("book, back, branch")) {
            QTest::keyClick(f.app.get(), Qt::Key_Left, Qt::AltModifier);
            QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
            QTRY_VERIFY(page->isVisible());
            // The first Back has to have kept the place already; otherwise a failure at the end
            // could not be put down to the second one.
            QCOMPARE(bar->value(), place);
            QAbstractButton *allBooks = nullptr;
            // The navigation entries share one object name, so the text and the visibility pick
            // the right one.
            for (QAbstractButton *entry : f.app->findChildren<QAbstractButton *>(QStringLiteral("navEntry"))) {
                if (entry->text() == QLatin1String("All Books") && entry->isVisible())
                    allBooks = entry;
            }
            QVERIFY(allBooks);
            QTest::mouseClick(allBooks, Qt::LeftButton);
            QTRY_VERIFY(f.router().location().startsWith(QLatin1String("/books")));
            QTRY_VERIFY(!page->isVisible());
        } else if (away == QLatin1String("branch")) {
            f.router().go(QStringLiteral("/books"));
            QTRY_COMPARE(f.router().location(), QStringLiteral("/books"));
        }
        // Applies only to the empty route, where the page has to be in view still. For the others
        // the condition is true at once.
        QTRY_VERIFY(!away.isEmpty() || page->isVisible());

        if (way == QLatin1String("back")) {
            QTest::keyClick(f.app.get(), Qt::Key_Left, Qt::AltModifier);
        } else if (way == QLatin1String("page bar")) {
            QAbstractButton *back = nullptr;
            // Looked up again on each try, since the button has to be not only there but visible
            // and enabled.
            QTRY_VERIFY((back = f.app->findChild<QAbstractButton *>(QStringLiteral("pageNavBack"))) &&
                        back->isVisible() && back->isEnabled());
            QTest::mouseClick(back, Qt::LeftButton);
        } else if (way == QLatin1String("logo")) {
            QAbstractButton *logo = f.app->findChild<QAbstractButton *>(QStringLiteral("headerLogo"));
            QVERIFY(logo && logo->isVisible());
            QTest::mouseClick(logo, Qt::LeftButton);
        } else if (way == QLatin1String("tab")) {
            QAbstractButton *tab = nullptr;
            for (QAbstractButton *entry : f.app->findChildren<QAbstractButton *>(QStringLiteral("navEntry"))) {
                if (entry->text() == QLatin1String("Home"))
                    tab = entry;
            }
            QVERIFY(tab && tab->isVisible());
            QTest::mouseClick(tab, Qt::LeftButton);
        } else {
            f.router().go(QStringLiteral("/home"));
        }
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
        QTRY_VERIFY(page->isVisible());
        // The page must be the same object as before. The pointers to it and to its scroll bar are
        // used all through this test, so it relies on Home being kept while another page is in
        // front.
        QCOMPARE(f.page<HomePage>(), page);
        QTRY_COMPARE(bar->value(), keeps ? place : 0);
        // The same holds once the events of the move have run.
        QTest::qWait(0);
        QCOMPARE(bar->value(), keeps ? place : 0);
        // Every card in view is drawn, without the wheel moving first.
        QTest::qWait(50);
        QCOMPARE(bar->value(), keeps ? place : 0);
        // The visible part of the page in viewport coordinates, with its origin at the top left
        // whatever the scroll position.
        const QRect view(QPoint(0, 0), page->scrollArea()->viewport()->size());
        for (HomeBookGridSection *section : shown<HomeBookGridSection>(page)) {
            CatalogGridView *grid = section->grid();
            if (!grid)
                continue;
            // The grid's cells, as Home pads it (16 at the sides, 8 above).
            const CatalogGridSpec spec = grid->spec();
            // The 32 is the padding of 16 on both sides: a viewport 1000 wide leaves 968 for the
            // cells.
            const QSize size = spec.cellSize(grid->viewport()->width() - 32);
            for (int index = 0; index < grid->count(); ++index) {
                // The column is the remainder and the row the quotient of the index. With 4
                // columns, cells of 200 by 300 and a spacing of 16, index 5 is column 1 of row 1
                // and starts at x = 16 + 216 = 232, y = 8 + 316 = 324.
                const QRect cell(16 + index % spec.columns * (size.width() + spec.spacing),
                                 8 + index / spec.columns * (size.height() + spec.spacing), size.width(),
                                 size.height());
                const QRect inView(grid->mapTo(page->scrollArea()->viewport(), cell.topLeft()), cell.size());
                // Cells outside the view are skipped, as a grid need not hold cards for them. One
                // that shows only in part still counts.
                if (!inView.intersects(view))
                    continue;
                CatalogBookCard *card = grid->cardAt(index);
                // A card has to be there, visible and exactly in its cell; one left at an old
                // position fails as well.
                QVERIFY2(card && card->isVisible() && card->geometry().topLeft() == cell.topLeft(),
                         qPrintable(QStringLiteral("card %1 of a grid is not drawn").arg(index)));
            }
        }
    }

    // ---- hero

    void slidesAdvanceEveryNineSeconds()
    {
        // A width of 700 gives the narrow layout, where the strip and its bars are on show.
        HomeAppFixture f(fullHomeReply(3), false, 700);
        HomePage *page = f.loaded();
        QVERIFY(page);
        HomeHero *hero = page->hero();
        QCOMPARE(hero->strip()->count(), 3);
        QCOMPARE(hero->indicators()->count(), 3);
        QVERIFY(hero->isAutoplaying());
        QCOMPARE(hero->strip()->currentIndex(), 0);
        // After the last slide the strip starts over, hence the 0. The bars have to follow the
        // strip at each step.
        for (int expected : {1, 2, 0}) {
            m_clock->clock->advance(HomeHero::kAutoplayMs);
            QCOMPARE(hero->strip()->currentIndex(), expected);
            QCOMPARE(hero->indicators()->current(), expected);
        }
        // A tap on the third bar after 8 s shows it; the next step comes a
        // whole period after the tap.
        m_clock->clock->advance(8000);
        QTest::mouseClick(hero->indicators(), Qt::LeftButton, {}, hero->indicators()->barRect(2).center().toPoint());
        QCOMPARE(hero->strip()->currentIndex(), 2);
        // Had the tap not restarted the period, the next step would have come 1000 ms after it,
        // within these 8999. The one millisecond after that completes the 9000 and wraps from the
        // third slide to the first.
        m_clock->clock->advance(8999);
        QCOMPARE(hero->strip()->currentIndex(), 2);
        m_clock->clock->advance(1);
        QCOMPARE(hero->strip()->currentIndex(), 0);
        // The index changes at once, but the cards are waited for, as they may take longer to
        // follow.
        QTRY_COMPARE(hero->strip()->currentCards().first()->book().title, QStringLiteral("Slide 1"));
    }

    // With nothing to move to, the timer must not run, though the single slide still has its bar.
    void oneSlideDoesNotMove()
    {
        HomeAppFixture f(fullHomeReply(1), false, 700);
        HomePage *page = f.loaded();
        QVERIFY(page);
        QCOMPARE(page->hero()->indicators()->count(), 1);
        QVERIFY(!page->hero()->isAutoplaying());
        QCOMPARE(page->hero()->indicators()->barRect(0).width(), 22.0);
    }

    void ceremonyRainsOnlyWhenNamed()
    {
        QJsonObject reply = fullHomeReply();
        reply.insert("ceremony", QJsonObject{{"image_url", "https://cdn.test/petal.png"}});
        HomeAppFixture f(reply);
        HomePage *page = f.loaded();
        QVERIFY(page);
        QVERIFY(page->hero()->ceremonyOverlay());
        // The overlay's geometry is relative to its parent, so being equal to the hero's own
        // rectangle means that it covers the hero completely.
        QCOMPARE(page->hero()->ceremonyOverlay()->geometry(), page->hero()->rect());
        // A second app on the plain feed is the counter-check: without a ceremony key there is no
        // overlay at all.
        HomeAppFixture plain;
        QVERIFY(plain.loaded());
        QVERIFY(!plain.loaded()->hero()->ceremonyOverlay());
    }

    // Outer blanks are cut and the inner one becomes %20. If nothing is left, the address has no
    // search part at all.
    void searchOpensTheMarketplace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("location");
        QTest::newRow("two words") << " fikir eske "
                                   << "/books?search=fikir%20eske";
        QTest::newRow("blanks") << "   "
                                << "/books";
    }
    void searchOpensTheMarketplace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, location);
        // The address is checked on its own first, then once more through the field and the
        // button, so a failure shows which half is wrong.
        QCOMPARE(HomeSearchBand::searchLocation(typed), location);
        HomeAppFixture f(fullHomeReply(), false, 700);
        HomePage *page = f.loaded();
        QVERIFY(page);
        auto *band = page->findChild<HomeSearchBand *>();
        band->field()->setText(typed);
        band->findChild<QToolButton *>(QStringLiteral("homeSearchGo"))->click();
        QTRY_COMPARE(f.router().location(), location);
    }

    void servicesOpenTheirAreas()
    {
        HomeAppFixture f(fullHomeReply(), false, 700);
        HomePage *page = f.loaded();
        QVERIFY(page);
        // Finds a chip by its label, hidden ones included, and gives null if there is none.
        const auto chip = [page](const QString &label) -> BrandServiceChip * {
            for (BrandServiceChip *c : page->findChildren<BrandServiceChip *>()) {
                if (c->text() == label)
                    return c;
            }
            return nullptr;
        };
        QVERIFY(chip(QStringLiteral("Gifts")));
        chip(QStringLiteral("Gifts"))->click();
        // The visitor is signed out, the fixture's default, so the area is reached by way of the
        // login page. The path wanted is passed on encoded, with %2F for its slash.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Flottery"));
        QCOMPARE(HomeServicesRow::services().size(), 9);
    }

    // ---- sections

    void categoryIcons_data()
    {
        // The names show how close the matching is: the hyphen decides between "Non-Fiction" and
        // "Nonfiction", which gets the general icon and not the one for fiction, while "HISTORY"
        // is found in any case and inside a longer name. The last row has a name that says nothing
        // and goes by its icon hint.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("glyph");
        QTest::newRow("Non-Fiction") << "Non-Fiction"
                                     << "" << int(Glyph::kFileTextOutline);
        QTest::newRow("Science Fiction") << "Science Fiction"
                                         << "" << int(Glyph::kBook);
        QTest::newRow("Nonfiction") << "Nonfiction"
                                    << "" << int(Glyph::kThLarge);
        QTest::newRow("History") << "World HISTORY"
                                 << "" << int(Glyph::kBank);
        QTest::newRow("gem hint") << "Rare finds"
                                  << "gem-outline" << int(Glyph::kStarOutline);
    }
    void categoryIcons()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QFETCH(int, glyph);
        // An empty column stands for a feed without a hint. The glyphs are compared as integers to
        // match the type of the column.
        QCOMPARE(int(homeCategoryIcon(name, icon.isEmpty() ? std::nullopt : std::optional<QString>(icon))), glyph);
    }

    void categoryColours_data()
    {
        // Only six hex digits count, with or without the # and with blanks around them. All else
        // falls back to #003b64, including "#abc" and "orange", which QColor itself would accept.
        // QColor's name() is in lower case, so the expected values are too.
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with #") << "#E67E22"
                                << "#e67e22";
        QTest::newRow("without #, lower case") << " e67e22 "
                                               << "#e67e22";
        QTest::newRow("three digits") << "#abc"
                                      << "#003b64";
        QTest::newRow("a name") << "orange"
                                << "#003b64";
        QTest::newRow("empty") << ""
                               << "#003b64";
    }
    void categoryColours()
    {
        QFETCH(QString, colour);
        QFETCH(QString, expected);
        QCOMPARE(homeCategoryColor(colour).name(), expected);
    }

    void stars_data()
    {
        // Ratings go to the nearest whole star, so 3.5 gives 4 and 2.4 gives 2, and are then held
        // between 0 and 5.
        QTest::addColumn<double>("rating");
        QTest::addColumn<int>("filled");
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("2.4") << 2.4 << 2;
        QTest::newRow("over five") << 7.0 << 5;
        QTest::newRow("below zero") << -1.0 << 0;
    }
    void stars()
    {
        QFETCH(double, rating);
        QFETCH(int, filled);
        QCOMPARE(homeFilledStars(rating), filled);
        // A missing rating fills no stars, the same as 0.
        QCOMPARE(homeFilledStars(std::nullopt), 0);
    }

    void postsAndEventsStrip_data()
    {
        // The strip is 42 higher when it also has events to hold, 268 against 226.
        QTest::addColumn<bool>("withEvents");
        QTest::addColumn<int>("height");
        QTest::newRow("posts only") << false << 226;
        QTest::newRow("with events") << true << 268;
    }
    void postsAndEventsStrip()
    {
        QFETCH(bool, withEvents);
        QFETCH(int, height);
        QJsonObject reply = fullHomeReply();
        // The key is removed and not emptied, so this stands for a service that sends no events at
        // all.
        if (!withEvents)
            reply.remove("events");
        HomeAppFixture f(reply);
        HomePage *page = f.loaded();
        QVERIFY(page);
        auto *section = page->findChild<HomePostsEventsSection *>();
        QVERIFY(section);
        QCOMPARE(section->stripHeight(), height);
        QCOMPARE(shown<QAbstractButton>(page, QStringLiteral("homeViewEvents")).size(), withEvents ? 1 : 0);
        QCOMPARE(shown<QAbstractButton>(page, QStringLiteral("homeViewPosts")).size(), 1);
        // The review of 3.5 fills four stars; a nameless reviewer is a reader.
        auto *stars = page->findChild<QWidget *>(QStringLiteral("homeReviewStars"));
        // The stars widget publishes its count as a dynamic property, which saves the test from
        // reading pixels.
        QCOMPARE(stars->property("filledStars").toInt(), 4);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("homeReviewerName"))->text(), QStringLiteral("Reader"));
        // An author without an id opens the list of their books.
        auto *author = page->findChild<QAbstractButton *>(QStringLiteral("homeAuthorTile"));
        author->click();
        // The author is searched for by name, so the space in it has to arrive encoded as %20.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books?author=Haddis%20Alemayehu"));
    }

private:
    // Renewed for each test by init; the slide test advances it by hand.
    std::unique_ptr<ManualClockScope> m_clock;
};

// The Q_OBJECT class is defined in a .cpp, so its generated moc code is included below, where the
// class is already known.
KIRU_TEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
