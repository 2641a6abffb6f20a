/*
 * Drives the book list and the book detail page inside the whole app, with a scripted service
 * answering the requests. Most tests build a BooksAppFixture, script the replies, go to a
 * location, act with mouse or keys and then check what is shown, opened or requested. Replies come
 * before the navigation, since a page asks for its data when it opens. Answers arrive through the
 * event loop, so checks that depend on them wait with the QTRY macros, while checks of immediate
 * effects do not. Two tests need no app: one filters a state made by hand, the other builds a
 * seller card on its own.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "books_app_fixture.h"
#include "books_backend.h"
#include "core/platform/url_launcher.h"
#include "core/updates/app_update_gate.h"
#include "core/utils/json_parse.h"
#include "core/utils/public_urls.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/search/search_suggestions_field.h"
#include "core/widgets/snack_bar.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/books/presentation/pages/book_list_page.h"
#include "features/books/presentation/states/book_detail_bloc.h"
#include "features/books/presentation/states/books_bloc.h"
#include "features/books/presentation/widgets/book_grid_view.h"
#include "features/books/presentation/widgets/book_photo_gallery.h"
#include "features/books/presentation/widgets/books_filter_sheet.h"
#include "features/books/presentation/widgets/seller_card.h"
#include "features/books/presentation/widgets/seller_other_books.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/tool_tip_text.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kSuggestions = QStringLiteral("/api/search-suggestions.php");

// The total is given apart from the listings, so a reply can promise more pages than it holds. A
// delay keeps the answer back, which lets a test act while the request is still under way.
HttpReply page(const QJsonArray &books, int total, int delayMs = 0)
{
    HttpReply reply = HttpReply::json({{"success", true}, {"books", books}, {"total", total}});
    reply.delayMs = delayMs;
    return reply;
}

// Listing 7 as the detail endpoint sends it, sold by user 12.
QJsonObject detailJson()
{
    // The seller fields are added here because listingJson alone names no seller;
    // failuresAndMissingSellers relies on that. The price stays the one listingJson gives, shown
    // as ETB 107 for listing 7.
    QJsonObject book = listingJson(7, "Oromay");
    book.insert("seller_id", 12);
    book.insert("seller_name", "Hanna Girma");
    book.insert("seller_phone", "+251 911 22");
    book.insert("seller_city", "Adama");
    book.insert("seller_address", "Kebele 03");
    return book;
}

// An unset optional means the filter was not chosen, an empty string that it was chosen without a
// value. The filter table checks both.
BooksCriteria withClientFilters(std::optional<QString> language, std::optional<QString> condition, bool negotiable)
{
    BooksCriteria criteria;
    criteria.language = std::move(language);
    criteria.condition = std::move(condition);
    criteria.isNegotiable = negotiable;
    return criteria;
}

BooksFilterSheet *openSheet(BooksAppFixture &f)
{
    // There is no wait before the lookup, so the sheet has to exist as soon as openFilterSheet
    // returns. Null means that it did not open.
    f.page<BookListPage>()->openFilterSheet();
    return f.app->findChild<BooksFilterSheet *>();
}

void clickWhenShown(QWidget *widget)
{
    // Rows that have just been added may not be laid out yet. The click goes to the middle of the
    // widget, so it needs a real height first.
    QTRY_VERIFY(widget->isVisible() && widget->height() > 0);
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

// Lets the whereabouts table have columns that can be unset. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestBooksPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. Test mode sends the standard paths to
    // separate places, so no fixture reads or writes the user's own settings and files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- the list

    void titleAndFirstRequestFollowTheLocation_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("searchBox");
        QTest::addColumn<QString>("query"); // without seed, page and limit
        QTest::newRow("q") << "/books?q=tolkien"
                           << "Books · \u201Ctolkien\u201D"
                           << "tolkien"
                           << "search=tolkien";
        QTest::newRow("seller id") << "/books?seller_id=12"
                                   << "Books · Seller #12"
                                   << ""
                                   << "seller_id=12";
        // The name in the location serves the title alone; the request still filters by the id.
        QTest::newRow("seller name") << "/books?seller_id=12&seller=Abebe"
                                     << "Books · Abebe"
                                     << ""
                                     << "seller_id=12";
        // An id that is not a number is dropped, leaving a plain title and an unfiltered request
        // instead of an error.
        QTest::newRow("bad seller id") << "/books?seller_id=abc"
                                       << "Books"
                                       << ""
                                       << "";
        // The word "true" does not switch the featured filter on, so nothing is sent for it.
        QTest::newRow("featured as a word") << "/books?featured=true"
                                            << "Books"
                                            << ""
                                            << "";
        // Some locations stand for a preset filter: it shows in the title and goes out as a
        // parameter without any query in the location.
        QTest::newRow("rare books") << "/rare-books"
                                    << "Books · Rare books"
                                    << ""
                                    << "rare=1";
        QTest::newRow("first editions") << "/first-editions"
                                        << "Books · First editions"
                                        << ""
                                        << "edition=1";
    }
    void titleAndFirstRequestFollowTheLocation()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(QString, searchBox);
        QFETCH(QString, query);
        BooksAppFixture f(false);
        f.service.on(kBooks, [](const HttpRequest &) { return page(listingsJson(1, 2), 2); });
        f.router().go(location);
        BookListPage *list = f.page<BookListPage>();
        QVERIFY(list);
        // The title and the search box come from the location and not from the reply, so they are
        // checked without waiting.
        QCOMPARE(list->findChild<KiruAppBar *>()->title(), title);
        QCOMPARE(list->searchBar()->text(), searchBox);
        QVERIFY(f.service.waitForRequests(kBooks));
        QString sent = queryText(f.service.last(kBooks));
        // Keeps what stands before the seed and drops the "&" that joins them:
        // "search=tolkien&seed=5&page=1" becomes "search=tolkien". With no criteria the text
        // starts with the seed, nothing is left before it, and no character may be cut.
        sent = sent.left(sent.indexOf(QLatin1String("seed="))).chopped(sent.startsWith(QLatin1String("seed=")) ? 0 : 1);
        QCOMPARE(sent, query);
    }

    void cardsShowListingsAndOpenThem()
    {
        BooksAppFixture f(false);
        QJsonObject translated = listingJson(3, "Hamlet");
        translated.insert("author_name", "Haddis Alemayehu");
        // The flag comes as the text "1" and puts the word for translator before the name on the
        // card.
        translated.insert("author_is_translator", "1");
        QJsonObject anonymous = listingJson(4, "Untold");
        // Without an author the second card must show an empty line and no placeholder.
        anonymous.remove("author_name");
        f.service.on(kBooks, [=](const HttpRequest &) { return page({translated, anonymous}, 2); });
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QTRY_COMPARE(list->grid()->count(), 2);
        // The count is the number of listings, while cardAt gives null for a card that is not
        // built yet, so the card needs a wait of its own.
        QTRY_VERIFY(list->grid()->cardAt(1));
        QCOMPARE(list->grid()->cardAt(0)->shownSubtitle(), QStringLiteral("ተርጓሚ Haddis Alemayehu"));
        QCOMPARE(list->grid()->cardAt(0)->shownPrice(), QStringLiteral("ETB 103"));
        QCOMPARE(list->grid()->cardAt(1)->shownSubtitle(), QString());
        // The number in the hint is the total from the reply.
        QCOMPARE(list->searchBar()->lineEdit()->placeholderText(), QStringLiteral("Search 2+ books..."));
        saveSnapshot(f.app.get(), "books_list");

        // The click opens a page that asks for the listing, so the answer has to be ready before
        // it.
        f.service.reply(kDetails, {{"success", true}, {"book", translated}});
        QTest::mouseClick(list->grid()->cardAt(0), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/3"));
    }

    void aSubmittedSearchWinsOverAnOlderAnswer()
    {
        BooksAppFixture f(false);
        // The unfiltered first request is answered after 400 ms, the search at once. The older
        // answer therefore comes in last, with 5 listings against the 1 that should stay.
        f.service.on(kBooks, [](const HttpRequest &request) {
            const QString search = request.queryValue("search");
            return search.isEmpty() ? page(listingsJson(1, 5), 5, 400) : page({listingJson(9, "Atlas")}, 1);
        });
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QLineEdit *field = list->searchBar()->lineEdit();
        // The outer blanks must be gone from the request: "  atlas " is sent as "atlas".
        field->setText(QStringLiteral("  atlas "));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(list->grid()->count(), 1);
        QCOMPARE(f.service.last(kBooks).queryValue("search"), QStringLiteral("atlas"));
        // Waits until the slow first request has been answered too; before that, the checks below
        // would prove nothing.
        QTRY_COMPARE(f.service.answeredCount(kBooks), f.service.requestCount(kBooks));
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QCOMPARE(list->visibleBooks().size(), 1);
        // Checks the listing as well as the number, so one wrong listing in its place would be
        // noticed.
        QCOMPARE(list->visibleBooks().first().title, QStringLiteral("Atlas"));
    }

    void theSearchBoxSuggestsFromTheLookups()
    {
        BooksAppFixture f(false);
        f.service.on(kBooks, [](const HttpRequest &) { return page(listingsJson(1, 6), 6); });
        // The suggestion carries a web address of the site; choosing it has to end on the matching
        // page in the app, /books/9.
        const QJsonObject atlas{{"text", "Atlas"}, {"type", "book"}, {"url", "/book.php?id=9"}};
        f.service.reply(kSuggestions, {{"success", true}, {"suggestions", QJsonArray{atlas}}});
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QTRY_COMPARE(list->grid()->count(), 6);
        SearchSuggestionsField *search = list->searchBar();
        QVERIFY(search->filterButton());
        // Taken while the suggestions are closed, as the measure for the list both opening and
        // closing again.
        const int header = list->grid()->headerHeight();
        // Until the update check ends the page lies under its cover, which
        // keeps the keyboard out: the user waits for the page too.
        QTRY_VERIFY(!f.app->findChild<AppUpdateGate *>()->isChecking());

        search->lineEdit()->setFocus();
        QTest::keyClicks(search->lineEdit(), QStringLiteral("at"));
        QTRY_VERIFY(search->isOpen());
        QCOMPARE(f.service.last(kSuggestions).queryValue("q"), QStringLiteral("at"));
        // The open list pushes the cards down instead of covering them.
        QTRY_VERIFY(list->grid()->headerHeight() > header);
        saveSnapshot(f.app.get(), "books_list_suggestions");

        clickWhenShown(search->rows().last()); // "See all results for “at”"
        // The last row runs a search for the typed text instead of opening a listing.
        QTRY_COMPARE(f.service.last(kBooks).queryValue("search"), QStringLiteral("at"));
        // Closing the suggestions must give the space back, so the header returns to the height
        // measured before.
        QTRY_COMPARE(list->grid()->headerHeight(), header);

        // Back in the box, the suggestions held show again; one opens its listing.
        f.service.reply(kDetails, {{"success", true}, {"book", listingJson(9, "Atlas")}});
        search->lineEdit()->setFocus();
        QTRY_VERIFY(search->isOpen());
        // The first row is the suggestion itself. Its address /book.php?id=9 is turned into a
        // location of the app.
        clickWhenShown(search->rows().first());
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/9"));
    }

    // Typed with real keys, the suggestions open under the box where it is:
    // the page stays where it was, its title bar and "Sell" in view, in a
    // tall window and in a short one.
    void showingSuggestionsNeverScrollsThePage_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("800 high") << 800;
        QTest::newRow("560 high") << 560;
    }
    void showingSuggestionsNeverScrollsThePage()
    {
        QFETCH(int, height);
        BooksAppFixture f(false);
        // The size is set before the page opens, so the page is laid out for this height from the
        // start.
        f.app->resize(1280, height);
        f.service.on(kBooks, [](const HttpRequest &) { return page(listingsJson(1, 24), 24); });
        QJsonArray suggestions;
        for (int i = 1; i <= 8; ++i)
            suggestions.append(QJsonObject{{"text", QStringLiteral("Atlas %1").arg(i)}, {"type", "book"}});
        f.service.reply(kSuggestions, {{"success", true}, {"suggestions", suggestions}});
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QTRY_COMPARE(list->grid()->count(), 24);
        QTRY_VERIFY(!f.app->findChild<AppUpdateGate *>()->isChecking());
        // Keyboard focus depends on the window being active, so that is made sure of before any
        // key is sent.
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        QScrollBar *bar = list->grid()->verticalScrollBar();
        // There must be room to scroll. On a page that cannot move, a value of 0 at the end would
        // mean nothing.
        QTRY_VERIFY(bar->maximum() > 200);
        QCOMPARE(bar->value(), 0);

        SearchSuggestionsField *search = list->searchBar();
        // The focus arrives as if by the Tab key, the way a keyboard user gets to the box.
        search->lineEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(search->lineEdit(), QStringLiteral("atl"));
        QTRY_VERIFY(search->isOpen());
        // Any scroll would have run its course by now.
        QTest::qWait(400);
        // Both have to stay at 0: the scroll bar shows that the content did not move, the offset
        // that the title bar was not pushed out.
        QCOMPARE(bar->value(), 0);
        QCOMPARE(list->grid()->appBarOffset(), 0);
        QCOMPARE(search->lineEdit()->text(), QStringLiteral("atl"));
    }

    void scrollingNearTheEndAsksOncePerBurst()
    {
        BooksAppFixture f(false);
        // Page n holds 20 listings starting at (n - 1) * 20 + 1, so page 2 is 21 to 40. Later
        // pages take 300 ms, which keeps the request open during the whole burst of scrolling
        // below.
        f.service.on(kBooks, [](const HttpRequest &request) {
            const int number = request.queryValue("page").toInt();
            return page(listingsJson((number - 1) * 20 + 1, 20), 100, number > 1 ? 300 : 0);
        });
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QTRY_COMPARE(list->grid()->count(), 20);
        QVERIFY(list->grid()->isLoadMoreShown());
        QScrollBar *bar = list->grid()->verticalScrollBar();
        // Six different positions, from the very end to 5 above it, all count as near the end.
        // Each could ask for a page, but just one request may go out.
        for (int step = 0; step < 6; ++step)
            bar->setValue(bar->maximum() - step);
        QTRY_COMPARE(list->grid()->count(), 40);
        // One request for the first page and one for the second; anything above 2 means that the
        // burst asked more than once.
        QCOMPARE(f.service.requestCount(kBooks), 2);
        QCOMPARE(f.service.last(kBooks).queryValue("page"), QStringLiteral("2"));
    }

    // A next page arriving while the list scrolls leaves the cards in view
    // as they are; a reload that brings more but other listings binds
    // every card again.
    void aNextPageKeepsTheCardsInViewAndOtherListingsRebindThem()
    {
        BooksAppFixture f(false);
        // The handler holds this by reference, so changing it later makes the service answer with
        // other listings without a new handler.
        int firstId = 1;
        f.service.on(kBooks, [&firstId](const HttpRequest &request) {
            const int number = request.queryValue("page").toInt();
            // Pages have 20 listings at first and 30 once firstId has changed. A reload then
            // brings a first page larger than the old one but with other ids, so growth alone must
            // not be taken for a next page.
            return page(listingsJson(firstId + (number - 1) * 20, firstId == 1 ? 20 : 30), 100);
        });
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QTRY_COMPARE(list->grid()->count(), 20);
        // Maps the index of each card that exists to the widget and its title. Keeping both tells
        // a replaced widget from one that was given another listing.
        const auto cardsInView = [list] {
            QMap<int, std::pair<CatalogBookCard *, QString>> cards;
            for (int index = 0; index < list->grid()->count(); ++index) {
                if (CatalogBookCard *card = list->grid()->cardAt(index))
                    cards.insert(index, {card, card->shownTitle()});
            }
            return cards;
        };
        QScrollBar *bar = list->grid()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Going to the end puts the last cards in view and also asks for page 2.
        bar->setValue(bar->maximum());
        // Taken before the event loop runs again, so the next page cannot have arrived yet.
        const auto before = cardsInView();
        // Guards the loop below, which would pass without checking anything if the map were empty.
        QVERIFY(before.size() > 4);
        QTRY_COMPARE(list->grid()->count(), 40);
        const auto after = cardsInView();
        // Widget and title must both be the same. A card that has gone gives a null pointer from
        // value() and fails as well.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY(after.value(it.key()) == it.value());

        // From here on the service sends listings 501 to 530 as the first page.
        firstId = 501;
        QTest::keyClick(list, Qt::Key_F5);
        QTRY_COMPARE(list->grid()->count(), 30);
        // Back to the top, so that the card at index 0 is in view and gets built.
        bar->setValue(0);
        QTRY_VERIFY(list->grid()->cardAt(0));
        // An old title here would mean that the card was kept although its listing had changed.
        QCOMPARE(list->grid()->cardAt(0)->shownTitle(), listingJson(501).value("title").toString());
    }

    void theAppBarScrollsAwayAndComesBackAtOnce()
    {
        BooksAppFixture f(false);
        f.service.on(kBooks, [](const HttpRequest &) { return page(listingsJson(1, 20), 20); });
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QTRY_COMPARE(list->grid()->count(), 20);
        QScrollBar *bar = list->grid()->verticalScrollBar();
        // The window may still be taking its size: wait for room to scroll.
        QTRY_VERIFY(bar->maximum() > 400);
        // Scrolling down takes the bar along pixel by pixel: 30 down gives an offset of -30. At
        // 400 it is fully out and the offset stops at the height of the bar. Going back by just
        // 10, to 390, brings it back whole, not by 10.
        bar->setValue(30);
        QCOMPARE(list->grid()->appBarOffset(), -30);
        bar->setValue(400);
        QCOMPARE(list->grid()->appBarOffset(), -KiruAppBar::kHeight);
        bar->setValue(390);
        QCOMPARE(list->grid()->appBarOffset(), 0);
        // Each page gets its own state holder.
        QVERIFY(f.container->get<BooksBloc>() != f.container->get<BooksBloc>());
    }

    void clientFiltersHideListings_data()
    {
        QTest::addColumn<BooksCriteria>("criteria");
        QTest::addColumn<QList<int>>("visible");
        QTest::newRow("none") << BooksCriteria{} << QList<int>{1, 2, 3};
        // The listing has " Amharic " with blanks and a capital, so a match shows that both are
        // ignored.
        QTest::newRow("language in small letters")
            << withClientFilters("amharic", std::nullopt, false) << QList<int>{1};
        // A filter that is set but empty must not hide the listings that have no language.
        QTest::newRow("empty language filters nothing")
            << withClientFilters("", std::nullopt, false) << QList<int>{1, 2, 3};
        // Case is ignored here too, and listings without a condition are hidden once one is asked
        // for.
        QTest::newRow("condition") << withClientFilters(std::nullopt, "GOOD", false) << QList<int>{2};
        QTest::newRow("negotiable") << withClientFilters(std::nullopt, std::nullopt, true) << QList<int>{3};
    }
    void clientFiltersHideListings()
    {
        QFETCH(BooksCriteria, criteria);
        QFETCH(QList<int>, visible);
        // The filter works on a state alone, so one made by hand is enough and no app or request
        // is involved.
        BooksState state;
        state.criteria = criteria;
        BookEntity amharic;
        amharic.bookId = 1;
        amharic.language = QStringLiteral(" Amharic ");
        BookEntity good;
        good.bookId = 2;
        good.condition = QStringLiteral("good");
        BookEntity negotiable; // no language, no condition
        negotiable.bookId = 3;
        negotiable.isNegotiable = true;
        // Each listing meets one filter and lacks what the others ask for, so the ids that remain
        // show which rule was used.
        state.books = {amharic, good, negotiable};
        QList<int> ids;
        for (const BookEntity &book : BookListPage::visibleBooks(state))
            ids.append(book.bookId);
        QCOMPARE(ids, visible);
    }

    void whenFiltersHideEverythingTheEmptyViewStillPages()
    {
        BooksAppFixture f(false);
        // The total of 60 promises more pages after the 20 listings loaded first.
        f.service.on(kBooks, [](const HttpRequest &request) {
            const int number = request.queryValue("page").toInt();
            return page(listingsJson((number - 1) * 20 + 1, 20), 60);
        });
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        QTRY_COMPARE(list->grid()->count(), 20);

        BooksFilterSheet *sheet = openSheet(f);
        QVERIFY(sheet);
        // None of the loaded listings is in this condition, so the list goes empty although the
        // service has sent 20.
        chooseEntry(sheet->findChild<ListingOptionDropdown *>("booksFilterCondition")->comboBox(), "poor");
        QTest::mouseClick(sheet->findChild<QPushButton *>("booksFilterApply"), Qt::LeftButton);
        auto *empty = qobject_cast<EmptyView *>(list->grid()->body());
        // The body is swapped once the filter takes effect, so every try looks it up again and the
        // pointer ends on the new view.
        QTRY_VERIFY((empty = qobject_cast<EmptyView *>(list->grid()->body())));
        QCOMPARE(empty->message(), QStringLiteral("No books found"));
        // Pages are left, but the loading row belongs to the grid and must not show in the empty
        // view.
        QVERIFY(!list->grid()->isLoadMoreShown());
        const int before = f.service.requestCount(kBooks);
        // One wheel step down, as -120 in the angle delta. The empty view has nothing to scroll,
        // so the turn of the wheel itself has to ask for the next page.
        QWheelEvent wheel(QPointF(50, 50), empty->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(empty, &wheel);
        // Exactly one more request, whatever number was sent before.
        QTRY_COMPARE(f.service.requestCount(kBooks), before + 1);
        QCOMPARE(f.service.last(kBooks).queryValue("page"), QStringLiteral("2"));
    }

    void theFilterSheetRoundTrip()
    {
        BooksAppFixture f(false);
        f.service.on(kBooks, [](const HttpRequest &) { return page(listingsJson(1, 3), 3); });
        f.router().go("/books?q=dune&author=Herbert");
        BookListPage *list = f.page<BookListPage>();
        BooksLoadRequested earlier;
        // Starts from the criteria the location gave, so the search and the author stay while a
        // price and an order are added.
        earlier.criteria = list->bloc().state().criteria;
        earlier.criteria.minPrice = 150.6;
        earlier.criteria.sort = QStringLiteral("views");
        list->bloc().add(earlier);
        QTRY_COMPARE(list->bloc().state().status, BooksStatus::Success);

        BooksFilterSheet *sheet = openSheet(f);
        auto *minPrice = sheet->findChild<KiruTextField *>("booksFilterMinPrice");
        // The field shows whole numbers, so 150.6 is rounded to 151. Applying sends what the field
        // shows, which is why the request further down says 151.0.
        QCOMPARE(minPrice->text(), QStringLiteral("151"));
        QTest::mouseClick(sheet->findChild<KiruCheckboxField *>("booksFilterRare"), Qt::LeftButton);
        saveSnapshot(f.app.get(), "books_filter_sheet");
        QComboBox *sort = sheet->findChild<ListingOptionDropdown *>("booksFilterSort")->comboBox();
        // The stored value "views" has to come back as its label; the placeholder is for when no
        // order is chosen.
        QCOMPARE(sort->currentText(), QStringLiteral("Most viewed"));
        QCOMPARE(sort->placeholderText(), QStringLiteral("Relevance (default)"));
        QTest::mouseClick(sheet->findChild<QPushButton *>("booksFilterApply"), Qt::LeftButton);
        QTRY_COMPARE(f.service.last(kBooks).queryValue("min_price"), QStringLiteral("151.0"));
        QCOMPARE(f.service.last(kBooks).queryValue("rare"), QStringLiteral("1"));

        sheet = openSheet(f);
        minPrice = sheet->findChild<KiruTextField *>("booksFilterMinPrice");
        // Typed with keys, because the error has to appear while typing and not just on Apply.
        minPrice->lineEdit()->clear();
        QTest::keyClicks(minPrice->lineEdit(), QStringLiteral("abc"));
        QCOMPARE(minPrice->shownError(), QStringLiteral("Enter a valid number"));
        minPrice->lineEdit()->clear();
        QTest::keyClicks(minPrice->lineEdit(), QStringLiteral("-5"));
        QCOMPARE(minPrice->shownError(), QStringLiteral("Cannot be negative"));
        QTest::mouseClick(sheet->findChild<QPushButton *>("booksFilterApply"), Qt::LeftButton);
        // The error does not hold Apply back: -5 enters the criteria and counts as an active
        // filter, yet it is not sent to the service.
        QTRY_COMPARE(list->bloc().state().criteria.minPrice, std::optional<double>(-5));
        QVERIFY(list->bloc().state().hasActiveFilters());
        // Waits for the reload to end, so the last request looked at below is the one made by this
        // Apply.
        QTRY_COMPARE(list->bloc().state().status, BooksStatus::Success);
        QVERIFY(!f.service.last(kBooks).hasQuery("min_price"));

        sheet = openSheet(f);
        // Clear all empties the fields and leaves the sheet open. The list changes only with the
        // Apply that follows.
        QTest::mouseClick(sheet->findChild<QPushButton *>("booksFilterClearAll"), Qt::LeftButton);
        QVERIFY(sheet->findChild<KiruTextField *>("booksFilterMinPrice")->text().isEmpty());
        QVERIFY(sheet->isVisible());
        QTest::mouseClick(sheet->findChild<QPushButton *>("booksFilterApply"), Qt::LeftButton);
        QTRY_VERIFY(!list->bloc().state().hasActiveFilters());
        QTRY_COMPARE(list->bloc().state().status, BooksStatus::Success);
        // Takes the part before the seed. The search and the author came with the location and are
        // not fields to clear, so they survive while price, order and the rare filter are gone.
        QCOMPARE(queryText(f.service.last(kBooks)).section("&seed", 0, 0),
                 QStringLiteral("search=dune&author=Herbert"));
    }

    void aFailedFirstPageOffersARetry()
    {
        BooksAppFixture f(false);
        f.service.reply(kBooks, {{"success", false}, {"message", "Search is down"}});
        f.router().go("/books");
        BookListPage *list = f.page<BookListPage>();
        ErrorView *error = nullptr;
        // The error view takes the place of the grid as the body; it is looked up anew on every
        // try until the failure has arrived.
        QTRY_VERIFY((error = qobject_cast<ErrorView *>(list->grid()->body())));
        QCOMPARE(error->message(), QStringLiteral("Search is down"));
        // Replaces the failing answer before the click, so the retry gets listings.
        f.service.on(kBooks, [](const HttpRequest &) { return page(listingsJson(1, 2), 2); });
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(list->grid()->count(), 2);
    }

    void f5ReloadsTheShownListWhereverTheFocusIs()
    {
        BooksAppFixture f(false);
        f.service.on(kBooks, [](const HttpRequest &) { return page(listingsJson(1, 2), 2); });
        f.service.reply(kDetails, {{"success", false}}); // no seller, so no related listings are asked for
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        // The search in the location must be part of every reload, which the request after F5
        // shows.
        BookListPage *list = f.open<BookListPage>("/books?q=atlas");
        QTRY_COMPARE(list->grid()->count(), 2);
        auto *back = f.app->findChild<QToolButton *>(QStringLiteral("pageNavBack"));
        // Focus on the back button, outside the list, is the hard case: the key has to reach the
        // page from there.
        back->setFocus();
        QVERIFY(back->hasFocus());

        QTest::keyClick(back, Qt::Key_F5);
        // The first request came with opening the page, the second with F5.
        QVERIFY(f.service.waitForRequests(kBooks, 2));
        QCOMPARE(f.service.last(kBooks).queryValue("search"), QStringLiteral("atlas"));

        // Covered by a listing, the list is not the page shown: F5 is not its own.
        f.router().push(QStringLiteral("/books/7"));
        QTRY_VERIFY(f.page<BookDetailPage>() && f.page<BookDetailPage>()->isVisible());
        // Pressed while the detail page is on top; the list below must not react.
        QTest::keyClick(back, Qt::Key_F5);
        f.router().pop();
        QTRY_VERIFY(list->isVisible());
        // The same list widget is shown again after the pop, and F5 works on it as before.
        QTest::keyClick(back, Qt::Key_F5);
        QVERIFY(f.service.waitForRequests(kBooks, 3));
        // Opening, the first F5 and the last F5 make 3. A fourth would come from the press made
        // while the list was covered.
        QCOMPARE(f.service.requestCount(kBooks), 3);
    }

    // ---- the detail

    void aGuestSeesNoContactDetails()
    {
        BooksAppFixture f(false);
        // The reply holds the phone number and the address, so hiding them from a guest is up to
        // the page.
        f.service.reply(kDetails, {{"success", true}, {"book", detailJson()}});
        f.service.reply(kBooks, {{"success", true}, {"books", listingsJson(20, 2)}});
        f.router().go("/books/7");
        QTRY_VERIFY(f.find("sellerCard"));
        QVERIFY(f.find("sellerSignInPrompt"));
        // Each name is also the failure text, so a failing run says which part was shown.
        for (const char *hidden : {"sellerCall", "sellerSms", "sellerInterest", "sellerWhereabouts"})
            QVERIFY2(!f.find(hidden), hidden);
        // The seller's other listings come with a second request, so they appear later than the
        // card.
        QTRY_COMPARE(f.find<SellerOtherBooks>("sellerOtherBooks")->tileCount(), 2);
        saveSnapshot(f.app.get(), "book_detail_guest");

        QTest::mouseClick(f.find<QPushButton>("bookMessageSeller"), Qt::LeftButton);
        // After signing in, the guest should land where the click was heading. Decoded, the next
        // parameter is /messages/12?book_id=7: the conversation with seller 12 about listing 7.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fmessages%2F12%3Fbook_id%3D7"));
        f.router().pop();
        QTRY_VERIFY(f.page<BookDetailPage>());
        // The sign-in button on the seller card has no further aim, so it leads back to this
        // listing.
        QTest::mouseClick(f.find<QPushButton>("sellerSignIn"), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fbooks%2F7"));
    }

    // The body is padded 20 on the left, top and right at every width, with
    // a cover of min(window - 64, 260), and nothing runs past the right edge,
    // not even in a window 300 wide.
    void detailBodyFitsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {300, 420, 800, 1280})
            QTest::addRow("%d", width) << width;
    }
    void detailBodyFitsTheWindow()
    {
        QFETCH(int, width);
        BooksAppFixture f(false);
        f.service.reply(kDetails, {{"success", true}, {"book", detailJson()}});
        f.service.reply(kBooks, {{"success", true}, {"books", listingsJson(20, 2)}});
        f.app->resize(width, 800);
        f.router().go("/books/7");
        QWidget *body = nullptr;
        // The body is built after the reply, so it is looked up on every try and has to be visible
        // before anything is measured.
        QTRY_VERIFY((body = f.find("bookDetailBody")) && body->isVisible());
        QTRY_COMPARE(f.find<SellerOtherBooks>("sellerOtherBooks")->tileCount(), 2);
        auto *scroll = f.find<QScrollArea>("bookDetailScroll");
        QVERIFY(scroll);
        QStringList tooWide;
        // Collects the visible parts whose right edge passes that of the viewport. The list is
        // just the message for the check below, so that a failure names the widgets to blame.
        for (QWidget *part : scroll->widget()->findChildren<QWidget *>()) {
            if (part->isVisible() &&
                part->mapTo(scroll->viewport(), QPoint(part->width(), 0)).x() > scroll->viewport()->width())
                tooWide << part->metaObject()->className() + QStringLiteral(" ") + part->objectName();
        }
        QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(), qPrintable(tooWide.join(", ")));
        QCOMPARE(body->layout()->contentsMargins(), QMargins(20, 20, 20, 0));
        // The body starts at the left edge of the content, so the 20 found for the title comes
        // from the margin alone.
        QCOMPARE(body->mapTo(scroll->widget(), QPoint(0, 0)).x(), 0);
        const QWidget *title = f.find("bookTitle");
        QCOMPARE(title->mapTo(scroll->viewport(), QPoint(0, 0)).x(), 20);
        // Measured from the viewport and not from the window, since a scroll bar can take some of
        // its width.
        const int right = scroll->viewport()->width() - 20;
        for (const char *name : {"bookTitle", "bookDescription", "sellerCard", "shareWhatsapp", "shareCopyLink"}) {
            const QWidget *part = f.find(name);
            QVERIFY2(part, name);
            QVERIFY2(part->mapTo(scroll->viewport(), QPoint(part->width(), 0)).x() <= right, name);
        }
        const auto *cover = f.app->findChild<BookPhotoGallery *>()->findChild<BookCoverImage *>();
        // A width of 300 gives 236; the other three widths are all past 324, where the upper limit
        // of 260 takes over.
        QTRY_COMPARE(cover->width(), qMin(width - 64, 260));
        saveSnapshot(f.app.get(), QStringLiteral("book_detail_%1").arg(width));
    }

    void otherListingsShowMarkupLikeTitlesAsTheyAre()
    {
        BooksAppFixture f(false);
        const QStringList titles = markupLikeNames();
        QJsonArray books;
        for (int i = 0; i < titles.size(); ++i)
            books.append(listingJson(20 + i, titles[i]));
        f.service.reply(kDetails, {{"success", true}, {"book", detailJson()}});
        f.service.reply(kBooks, {{"success", true}, {"books", books}});
        f.router().go("/books/7");
        SellerOtherBooks *others = nullptr;
        // Waits for as many tiles as there are titles, so the loop below can ask for each of them.
        QTRY_VERIFY((others = f.find<SellerOtherBooks>("sellerOtherBooks")) && others->tileCount() == titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            QStringList tips;
            // Labels without a tool tip are skipped. Exactly one tip per tile may remain, and it
            // has to be the title.
            for (const QLabel *label : others->tile(i)->findChildren<QLabel *>()) {
                if (!label->toolTip().isEmpty())
                    tips.append(shownToolTip(label));
            }
            // Entities are decoded once, when the reply is read; markup stays text.
            QCOMPARE(tips, QStringList{decodeHtmlEntities(titles[i])});
        }
    }

    void aBuyerCallsTextsAndSharesWithEncodedAddresses()
    {
        BooksAppFixture f(true);
        f.service.reply(kDetails, {{"success", true}, {"book", detailJson()}});
        f.router().go("/books/7");
        QTRY_VERIFY(f.find("sellerCall"));
        QVERIFY(f.find("sellerWhereabouts"));
        // A reference, so the list grows with each click and the positions below follow the order
        // of the clicks. Addresses are recorded here for the checks.
        const QList<QUrl> &opened = f.container->launcher->opened;

        QTest::mouseClick(f.find<QWidget>("sellerCall"), Qt::LeftButton);
        QTest::mouseClick(f.find<QWidget>("sellerSms"), Qt::LeftButton);
        QTest::mouseClick(f.find<QWidget>("shareTelegram"), Qt::LeftButton);
        QCOMPARE(opened.size(), 3);
        // The plus sign and the blanks in the number are encoded: "+" becomes %2B and a blank %20.
        QCOMPARE(opened[0].toEncoded(), QByteArray("tel:%2B251%20911%2022"));
        // In the text of the message blanks become "+", while the comma and the quotes are percent
        // encoded. The number before it is written as in the call.
        QCOMPARE(opened[1].toEncoded(),
                 QByteArray("sms:%2B251%20911%2022?body=Hi%2C+I'm+interested+in+%22Oromay%22+on+KiruBooks."));
        QCOMPARE(opened[2].toString(), telegramShareUrl(bookPublicUrl(7), "Oromay"));
        // The address also has to pass the app's own check on what may be launched.
        QVERIFY(UrlLauncher::isLaunchable(opened[1]));

        // From here on the launcher refuses. The failure must be told to the user, naming the
        // scheme that could not be opened.
        f.container->launcher->accept = false;
        QTest::mouseClick(f.find<QWidget>("sellerCall"), Qt::LeftButton);
        QCOMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not open tel"));

        QTest::mouseClick(f.find<QWidget>("shareCopyLink"), Qt::LeftButton);
        // Copying gives the bare public address, without the title that the Telegram link carries.
        QCOMPARE(QGuiApplication::clipboard()->text(), bookPublicUrl(7));
    }

    void interestSendsWhatTheBuyerTyped_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no offer") << "" << QByteArray("{\"book_id\":7,\"message\":\"Still there?\"}");
        // Letters do not make an offer: the key is left out and the message still goes out.
        QTest::newRow("letters") << "abc" << QByteArray("{\"book_id\":7,\"message\":\"Still there?\"}");
        // The blanks around the number are ignored, and the offer is sent with one decimal.
        QTest::newRow("1500") << " 1500 "
                              << QByteArray("{\"book_id\":7,\"message\":\"Still there?\",\"offered_price\":1500.0}");
    }
    void interestSendsWhatTheBuyerTyped()
    {
        QFETCH(QString, offer);
        QFETCH(QByteArray, body);
        BooksAppFixture f(true);
        f.service.reply(kDetails, {{"success", true}, {"book", detailJson()}});
        f.service.reply(kInterest, {{"success", true}, {"message", "Sent to Hanna"}});
        f.router().go("/books/7");
        QTRY_VERIFY(f.find("sellerInterest"));
        QTest::mouseClick(f.find<QWidget>("sellerInterest"), Qt::LeftButton);
        QWidget *sheet = f.app->findChild<QWidget *>("interestSheet");
        QVERIFY(sheet);
        // The offer is typed key by key, so whatever the field does with input applies to it.
        QTest::keyClicks(sheet->findChild<KiruTextField *>("interestOffer")->lineEdit(), offer);
        saveSnapshot(f.app.get(), "book_interest_sheet");
        // Set directly, with blanks and a line break around it; the body must hold the trimmed
        // "Still there?".
        sheet->findChild<KiruTextField *>("interestMessage")->setText(QStringLiteral("  Still there?\n"));
        QTest::mouseClick(sheet->findChild<QPushButton *>("interestSend"), Qt::LeftButton);
        QVERIFY(f.service.waitForRequests(kInterest));
        QCOMPARE(f.service.last(kInterest).body, body);
        // The confirmation shown is the server's own message.
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Sent to Hanna"));
    }

    void cancellingTheSheetSendsNothing()
    {
        BooksAppFixture f(true);
        f.service.reply(kDetails, {{"success", true}, {"book", detailJson()}});
        f.router().go("/books/7");
        QTRY_VERIFY(f.find("sellerInterest"));
        QTest::mouseClick(f.find<QWidget>("sellerInterest"), Qt::LeftButton);
        QTest::mouseClick(f.app->findChild<QPushButton *>("interestCancel"), Qt::LeftButton);
        // Nothing may be sent: a short moment for a wrong request to arrive.
        QTest::qWait(100);
        QCOMPARE(f.service.requestCount(kInterest), 0);
    }

    void theSellersWhereaboutsLeaveOutBlankParts_data()
    {
        QTest::addColumn<std::optional<QString>>("city");
        QTest::addColumn<std::optional<QString>>("address");
        QTest::addColumn<QString>("line"); // empty: no line
        // A table cell must have exactly the type of its column, so a plain literal would not do
        // here. The bytes are read as UTF-8.
        const auto text = [](const char *value) { return std::optional<QString>(QString::fromUtf8(value)); };
        QTest::newRow("both") << text("Adama") << text("Kebele 03") << QString::fromUtf8("Adama · Kebele 03");
        // Leaving out a part also drops the dot between the two, so no separator stands alone.
        QTest::newRow("blank city") << text("  ") << text("Kebele 03") << "Kebele 03";
        QTest::newRow("empty address") << text("Adama") << text("") << "Adama";
        QTest::newRow("no city") << std::optional<QString>() << text("Kebele 03") << "Kebele 03";
        // With a blank city and no address there is no line at all.
        QTest::newRow("neither") << text(" ") << std::optional<QString>() << "";
    }
    void theSellersWhereaboutsLeaveOutBlankParts()
    {
        QFETCH(std::optional<QString>, city);
        QFETCH(std::optional<QString>, address);
        QFETCH(QString, line);
        BookEntity book;
        book.sellerCity = city;
        book.sellerAddress = address;
        // The card is built directly from the listing, so no app, request or page is needed.
        const SellerCard card(book, true, false, {});
        auto *shown = card.findChild<QLabel *>(QStringLiteral("sellerWhereabouts"));
        // A missing label reads as an empty text, which is how the table writes "no line".
        QCOMPARE(shown ? shown->text() : QString(), line);
    }

    void theOwnerSeesTheirTools()
    {
        BooksAppFixture f(true);
        QJsonObject mine = detailJson();
        // The signed-in user of the fixture is number 7, so this makes the listing their own. That
        // the listing is also number 7 is a coincidence.
        mine.insert("seller_id", 7);
        mine.insert("seller_phone", QJsonValue::Null);
        f.service.reply(kDetails, {{"success", true}, {"book", mine}});
        f.router().go("/books/7");
        QTRY_VERIFY(f.find("bookEdit"));
        QVERIFY(f.find("bookBuyers"));
        // Nobody contacts themselves, so the owner gets neither the contact buttons nor the
        // interest button.
        for (const char *hidden : {"sellerCall", "sellerInterest", "bookMessageSeller"})
            QVERIFY2(!f.find(hidden), hidden);
        QTest::mouseClick(f.find<QPushButton>("bookBuyers"), Qt::LeftButton);
        // The id in the location is that of the listing, not of the seller.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/buyers?book_id=7"));
    }

    void photosPriceAndStatusFollowTheListing_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("negotiableChip");
        QTest::addColumn<QString>("banner"); // empty: none
        // With a price of 0 the word "Negotiable" takes the place of the price, so a chip saying
        // the same is not shown as well.
        QTest::newRow("no photos, negotiable 0")
            << QJsonObject{{"price", 0}, {"is_negotiable", true}} << 0 << "Negotiable" << false << "";
        // A real price leaves room for the chip. The flag comes as the text "1" here and as a
        // boolean in the row before.
        QTest::newRow("one photo, negotiable 250")
            << QJsonObject{{"images", QJsonArray{"/a.jpg"}}, {"price", 250}, {"is_negotiable", "1"}} << 1 << "ETB 250"
            << true << "";
        // A cover without an image list still counts as one photo. Any price not changed by a row
        // stays at ETB 107.
        QTest::newRow("cover only, sold")
            << QJsonObject{{"cover_url", "/c.jpg"}, {"status", "sold"}} << 1 << "ETB 107" << false << "Status: sold";
        // "available" is the normal state and gets no banner, unlike "sold".
        QTest::newRow("two photos, available")
            << QJsonObject{{"images", QJsonArray{"/a.jpg", "/b.jpg"}}, {"status", "available"}} << 2 << "ETB 107"
            << false << "";
        // Too large to show exactly: no number rather than a wrapped one.
        QTest::newRow("priced 1e19") << QJsonObject{{"price", 1e19}} << 0 << "Price not set" << false << "";
        // A price that cannot be shown is handled like none, so a negotiable listing falls back to
        // the word alone.
        QTest::newRow("priced 1e308, negotiable")
            << QJsonObject{{"price", 1e308}, {"is_negotiable", true}} << 0 << "Negotiable" << false << "";
    }
    void photosPriceAndStatusFollowTheListing()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(int, photos);
        QFETCH(QString, price);
        QFETCH(bool, negotiableChip);
        QFETCH(QString, banner);
        BooksAppFixture f(false);
        QJsonObject book = detailJson();
        // Lays the row's changes over the full listing; keys a row does not name keep their
        // values.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            book.insert(it.key(), it.value());
        f.service.reply(kDetails, {{"success", true}, {"book", book}});
        f.router().go("/books/7");
        BookPhotoGallery *gallery = nullptr;
        // The gallery has to exist even for a listing without photos.
        QTRY_VERIFY((gallery = f.find<BookPhotoGallery>("bookGallery")));
        QCOMPARE(gallery->photoCount(), photos);
        // Dots are there to tell photos apart, so they need at least two.
        QCOMPARE(gallery->showsDots(), photos >= 2);
        // The category badge sits on the photo and goes away with it.
        QCOMPARE(bool(gallery->findChild<QWidget *>("categoryBadge")), photos > 0);
        QCOMPARE(f.find<QLabel>("bookPrice")->text(), price);
        QCOMPARE(bool(f.find("bookNegotiable")), negotiableChip);
        auto *statusBanner = f.find<QLabel>("bookStatusBanner");
        // A missing banner reads as an empty text, matching the empty cells of the table.
        QCOMPARE(statusBanner ? statusBanner->text() : QString(), banner);
    }

    // The arrow keys turn the photos wherever the focus is on the page, but
    // not while a text field has it (its cursor moves instead).
    void arrowKeysTurnThePhotosOutsideTextFields()
    {
        BooksAppFixture f(false);
        QJsonObject book = detailJson();
        book.insert("images", QJsonArray{"/a.jpg", "/b.jpg", "/c.jpg"});
        f.service.reply(kDetails, {{"success", true}, {"book", book}});
        f.router().go("/books/7");
        BookPhotoGallery *gallery = nullptr;
        QTRY_VERIFY((gallery = f.find<BookPhotoGallery>("bookGallery")) && gallery->isVisible());
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        auto *back = f.app->findChild<QWidget *>("pageNavBack");
        // The back button lies outside the gallery, so a turn of the photos shows that the page
        // itself handles the keys.
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Right);
        QCOMPARE(gallery->currentIndex(), 1);
        QTest::keyClick(back, Qt::Key_Right);
        // Index 2 is the last of three photos, so this further press must change nothing: the
        // arrows stop at the end.
        QTest::keyClick(back, Qt::Key_Right);
        QCOMPARE(gallery->currentIndex(), 2);
        QTest::keyClick(back, Qt::Key_Left);
        QCOMPARE(gallery->currentIndex(), 1);

        auto *search = f.app->findChild<QLineEdit *>("headerSearchField");
        search->setFocus();
        // Six letters put the cursor at 6, and Left moves it to 5. The photo stays at index 1, so
        // the text field alone has used the key.
        QTest::keyClicks(search, "oromay");
        QTest::keyClick(search, Qt::Key_Left);
        QCOMPARE(gallery->currentIndex(), 1);
        QCOMPARE(search->cursorPosition(), 5);
    }

    // Screen readers meet the photos and the seller's other listings as
    // named buttons. Enter and Space turn the photos; Enter on a listing
    // opens it with the focus on the new page's title, and Back from the
    // keyboard gives the listing its focus again.
    void photosAndOtherListingsAreNamedButtons()
    {
        BooksAppFixture f(false);
        QJsonObject book = detailJson();
        book.insert("images", QJsonArray{"/a.jpg", "/b.jpg", "/c.jpg"});
        f.service.reply(kDetails, {{"success", true}, {"book", book}});
        // Listings 20 and 21; the second one is opened by keyboard further down.
        f.service.reply(kBooks, {{"success", true}, {"books", listingsJson(20, 2)}});
        f.router().go("/books/7");
        BookPhotoGallery *gallery = nullptr;
        SellerOtherBooks *others = nullptr;
        QTRY_VERIFY((gallery = f.find<BookPhotoGallery>("bookGallery")) && gallery->isVisible());
        QTRY_VERIFY((others = f.find<SellerOtherBooks>("sellerOtherBooks")) && others->tileCount() == 2);
        f.app->activateWindow();
        // Focus and key handling are checked from here on, and both need an active window.
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));

        // Asked for once and used again after the turn, so the name has to follow the photo shown.
        QAccessibleInterface *photo = QAccessible::queryAccessibleInterface(gallery);
        QCOMPARE(photo->role(), QAccessible::Button);
        QCOMPARE(photo->text(QAccessible::Name), QStringLiteral("Photo 1 of 3"));
        QVERIFY(photo->state().focusable);
        gallery->setFocus(Qt::TabFocusReason);
        // Return turns to the next photo, and the name must change with it from 1 of 3 to 2 of 3.
        QTest::keyClick(gallery, Qt::Key_Return);
        QCOMPARE(gallery->currentIndex(), 1);
        QCOMPARE(photo->text(QAccessible::Name), QStringLiteral("Photo 2 of 3"));
        QTest::keyClick(gallery, Qt::Key_Space);
        // Two presses from index 1 lead to 2 and then round to 0. Unlike the arrow keys, pressing
        // the gallery starts over after the last photo.
        QTest::keyClick(gallery, Qt::Key_Space);
        QCOMPARE(gallery->currentIndex(), 0);

        QWidget *tile = others->tile(1);
        QAccessibleInterface *tileFace = QAccessible::queryAccessibleInterface(tile);
        QCOMPARE(tileFace->role(), QAccessible::Button);
        // The name joins title and price, since a screen reader gets one name for the whole tile.
        QCOMPARE(tileFace->text(QAccessible::Name), QStringLiteral("Book 21, ETB 121"));
        QVERIFY(tileFace->state().focusable);
        QVERIFY(tileFace->actionInterface());
        // Assistive tools press a control through its actions, so the role of a button is not
        // enough without one.
        QVERIFY(tileFace->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/21"));
        auto *opened = f.page<BookDetailPage>();
        QVERIFY(opened && opened->isVisible());
        // The offscreen platform takes the activation from the window when
        // the related section drops its old content; activated again, the
        // window gives the focus back to its focused control.
        QTRY_VERIFY(opened->relatedContent() && !opened->relatedContent()->isLoading());
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        // The title takes the focus, so a screen reader announces the new page and the next Tab
        // starts from its top.
        QTRY_COMPARE(QApplication::focusWidget(), pageTitleLabel(opened));
        QVERIFY(opened->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name),
                 QStringLiteral("Book details"));
        // The page as a whole carries the same name as its title.
        QCOMPARE(QAccessible::queryAccessibleInterface(opened)->text(QAccessible::Name),
                 QStringLiteral("Book details"));

        auto *back = f.app->findChild<QWidget *>("pageNavBack");
        back->setFocus(Qt::TabFocusReason);
        // Back is pressed by key, because the focus is to return for someone who uses the
        // keyboard.
        QTest::keyClick(back, Qt::Key_Return);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/7"));
        // The same tile widget as before, so the first page must have been kept while the other
        // one lay over it.
        QTRY_COMPARE(QApplication::focusWidget(), tile);
    }

    void failuresAndMissingSellers()
    {
        BooksAppFixture f(false);
        f.service.reply(kDetails, {{"success", false}});
        f.router().go("/books/99999999999"); // a number, but no id: listing 0
        // The number is above 2147483647, the largest 32-bit int, so it cannot be held as an id.
        QCOMPARE(f.page<BookDetailPage>()->id(), 0);
        ErrorView *error = nullptr;
        QTRY_VERIFY((error = f.router().currentPage()->findChild<ErrorView *>()));
        QCOMPARE(error->message(), QStringLiteral("Book not found"));
        // The page still asks the service with id 0 and shows its refusal.
        QCOMPARE(f.service.last(kDetails).queryValue("id"), QStringLiteral("0"));

        // This listing comes without a seller id, since detailJson is what adds one.
        QJsonObject orphan = listingJson(8);
        f.service.reply(kDetails, {{"success", true}, {"book", orphan}});
        // The reply was changed before this click, so the retry loads a listing in place of the
        // error.
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        // The message button stays even without a seller; pressing it explains why it cannot be
        // used. Other listings cannot be asked for without a seller, so that section is missing.
        QTRY_VERIFY(f.find("bookMessageSeller"));
        QVERIFY(!f.find("sellerOtherBooks"));
        QTest::mouseClick(f.find<QPushButton>("bookMessageSeller"), Qt::LeftButton);
        QCOMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Seller messaging is unavailable for this listing"));
    }
};

// Widgets need a full application object, so the guiless main of the data tests would not do here.
// The moc output follows because the test class is defined in this source file.
KIRU_TEST_MAIN(TestBooksPages)
#include "tst_books_pages.moc"
