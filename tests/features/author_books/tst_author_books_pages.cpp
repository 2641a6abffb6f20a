/*
 * Drives the author's book list and the add and edit form the way a user would, inside an app
 * whose author endpoint is faked. AuthorBooksApp keeps the replies in plain fields that are read
 * when a request arrives, so a test changes them before the step that causes the request. A test
 * opens a page, types or clicks, waits until the page has settled, and then checks the shown
 * texts, the number of requests per action and the content of the last save. The form is pushed
 * over the list and hands back whether it saved.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/author_books/presentation/pages/author_book_form_page.h"
#include "features/author_books/presentation/pages/my_author_books_page.h"
#include "features/profile/account_app_fixture.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kAuthorBooks = QStringLiteral("/api/author-book-api.php");

// Entries in `changes` replace the defaults of the same name: {"list_price", 0} takes the place of
// "150". A null change leaves the key in the row with a null value; it does not remove it.
QJsonObject bookRow(int id, const QString &title, const QJsonObject &changes = {})
{
    QJsonObject book{{"book_id", id},         {"book_title", title}, {"category", "Fiction"},
                     {"language", "English"}, {"list_price", "150"}, {"publication_date", 2019}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        book.insert(it.key(), it.value());
    return book;
}

// Two owners make this a shared book. Narrow rows show the credit for such a book and leave it out
// for a book with a single owner.
QJsonObject coAuthored(int id)
{
    return bookRow(
        id, "The Coffee Ceremony Cookbook",
        {{"author_credit", "Selam Tesfaye & Dawit Alemu"},
         {"owners", QJsonArray{QJsonObject{{"name", "Selam Tesfaye"}}, QJsonObject{{"name", "Dawit Alemu"}}}}});
}

// The author endpoint as a test sets it: the catalogue, one book to edit
// (or a refusal) and saves, which are recorded.
struct AuthorBooksApp : AccountAppFixture {
    // The flag goes both into the signed-in user's account and into the list reply, so the two
    // agree. Without arguments this is an author with an empty catalogue.
    explicit AuthorBooksApp(QJsonArray books = {}, bool isAuthor = true)
        : AccountAppFixture(true, accountUserJson(isAuthor)), items(std::move(books)), author(isAuthor)
    {
        // The handler reads the fields through `this` at each request, so changes made after
        // construction take effect. It also means that this object has to stay where it was built.
        service.on(kAuthorBooks, [this](const HttpRequest &request) {
            const QString action = request.queryValue(QStringLiteral("action"));
            if (action == QLatin1String("my_author_books"))
                return HttpReply::json({{"success", true}, {"is_author", author}, {"items", items}});
            if (action == QLatin1String("get_author_book"))
                return HttpReply::json(editReply, editStatus);
            // Any other action is taken as a save, so creating and updating share one reply.
            return HttpReply::json(saveReply);
        });
    }

    // Counts by the action in the query, because all calls go to the same address. The comparison
    // adds 1 for a match and 0 otherwise.
    int requests(const QString &action) const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kAuthorBooks))
            count += request.queryValue(QStringLiteral("action")) == action;
        return count;
    }
    // The last request that was not the list's own (which loads again
    // quietly once the form has saved and the list shows again).
    HttpRequest lastSave() const
    {
        const QList<HttpRequest> requests = service.requestsTo(kAuthorBooks);
        // Walks back from the newest request. When an edit has loaded its book but has not saved
        // yet, this finds that load; when there is nothing but list requests, the result is an
        // empty request.
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->queryValue("action") != QLatin1String("my_author_books"))
                return *it;
        }
        return {};
    }

    MyAuthorBooksPage *openList()
    {
        MyAuthorBooksPage *page = open<MyAuthorBooksPage>(QStringLiteral("/author/books"));
        // QTRY_VERIFY leaves the enclosing function with a plain `return`, which does not compile
        // in a function that returns a pointer, hence the lambda. On a timeout the failure is
        // recorded and the page is still returned.
        [&] { QTRY_VERIFY(page && page->statusBody()->status() != BodyStatus::loading); }();
        return page;
    }

    // Pushes the form over the list as the list's own actions do; `saved`
    // gets what it closed with.
    AuthorBookFormPage *openForm(std::optional<int> bookId, std::optional<bool> *saved = nullptr)
    {
        MyAuthorBooksPage *list = openList();
        // The values are passed as parameters because a coroutine keeps its own copies of them,
        // while captures would be lost with this temporary lambda. The task starts at once and
        // runs on after its handle is dropped; `out` is written only when the form has closed.
        [](QWidget *from, std::optional<int> id, std::optional<bool> *out) -> QCoro::Task<> {
            const bool result = co_await openAuthorBookForm(from, id);
            if (out)
                *out = result;
        }(list, bookId, saved);
        AuthorBookFormPage *form = nullptr;
        // The form is looked up again on each attempt, since it does not have to exist yet right
        // after the push.
        [&] { QTRY_VERIFY((form = page<AuthorBookFormPage>()) && form->isVisible()); }();
        return form;
    }

    QJsonArray items;
    bool author;
    // The same book is returned whatever id is asked for. Its id 12 matches the id with which the
    // edit tests open the form.
    QJsonObject editReply{{"success", true}, {"item", bookRow(12, "Oromay")}};
    int editStatus = 200;
    // The default id of a saved book. A test that expects the new book in the list has to add the
    // row to `items` itself, as a save changes nothing there.
    QJsonObject saveReply{{"success", true}, {"book_id", 61}};
};

// Gives an empty text while no empty view exists, so a waiting comparison can call it again and
// again until the view turns up.
QString emptyText(QWidget *page)
{
    auto *empty = page->findChild<EmptyView *>();
    return empty ? empty->message() : QString();
}

// Looks for the item's data, not its label. A change made by code does not emit activated(), which
// Qt keeps for the user's own choice, so it is sent by hand. A missing value ends just this helper
// with a recorded failure.
void choose(QComboBox *combo, const QString &value)
{
    const int index = combo->findData(value);
    QVERIFY2(index >= 0, qPrintable(value));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Waits because a freshly built page may not be on screen yet. The button must exist: a null
// pointer would be followed here.
void press(QWidget *button)
{
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Dialogs are windows of their own, so they are searched among the top-level widgets and not below
// a page. Hidden ones are passed over, which lets a test see that a dialog has closed even if its
// object still exists.
QWidget *shownDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Labels are found by object name whether they are visible or not, so a hidden credit or badge
// would show up in the result too.
QStringList tileTexts(QWidget *page, const QString &name)
{
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>(name))
        texts.append(label->text());
    return texts;
}

} // namespace

class TestAuthorBooksPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests and sends standard paths to test folders, away from the user's
    // real settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- my author books

    void aUserWhoIsNoAuthorIsAskedToRegister()
    {
        // The reply holds a book although the user is no author, so the missing grid below is due
        // to the flag and not to an empty list.
        AuthorBooksApp f({bookRow(1, "Oromay")}, false);
        MyAuthorBooksPage *page = f.openList();
        QTRY_VERIFY(page->findChild<QPushButton *>(QStringLiteral("authorBooksRegister")));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("authorBooksRegisterText"))->text(),
                 QStringLiteral("You must be an approved author to manage a catalog."));
        // The "Add book" button belongs to authors, so the app bar has no button here.
        QVERIFY(page->scaffold()->appBar()->findChildren<QPushButton *>().isEmpty());
        QVERIFY(!page->grid());
        saveSnapshot(f.app.get(), "author_books_not_author");

        // Every location passed through is kept. The check therefore holds even if the router
        // moves on from the register page at once.
        QStringList visited;
        QObject::connect(&f.router(), &AppRouter::locationChanged, [&] { visited.append(f.router().location()); });
        press(page->findChild<QPushButton *>(QStringLiteral("authorBooksRegister")));
        QTRY_VERIFY(visited.contains(QStringLiteral("/author/register")));
    }

    void theCatalogueEmptyAndFilteredTexts()
    {
        AuthorBooksApp f;
        MyAuthorBooksPage *page = f.openList();
        QTRY_COMPARE(emptyText(page), QStringLiteral("No books in your catalog yet"));
        // The frame was built again with "Add book" once the author was known.
        QCOMPARE(page->scaffold()->appBar()->findChildren<QPushButton *>().size(), 1);
        QVERIFY(page->scaffold()->isVisible());

        // F5 reloads; the author's books arrive and the frame stays.
        f.items = {bookRow(1, "Oromay"), coAuthored(2)};
        // The pointer is kept so that a reload can be told apart from a rebuild: after F5 it must
        // still be the same object.
        FilterableListScaffold *frame = page->scaffold();
        QTest::keyClick(page, Qt::Key_F5);
        // A card at index 1 means that both rows have arrived, as the cards count from 0.
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(1));
        // One request came from opening the page and one from F5.
        QCOMPARE(f.requests("my_author_books"), 2);
        QCOMPARE(page->scaffold(), frame);

        QTest::keyClicks(page->scaffold()->searchBar()->field(), "zzz");
        // An empty catalogue and a search without a match have different texts, so the page must
        // know whether there were any books before filtering.
        QTRY_COMPARE(emptyText(page), QStringLiteral("No books match your filters"));
        page->scaffold()->searchBar()->field()->clear();
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(1));
        // Still two: the search works on the books already loaded and asks the service for
        // nothing.
        QCOMPARE(f.requests("my_author_books"), 2);
    }

    void aSearchTypedBeforeTheBooksArriveSurvivesTheAuthorsFrame()
    {
        AuthorBooksApp f({bookRow(1, "Oromay")});
        // Goes to the page directly, because openList() would wait until the books had arrived and
        // the search would be typed too late.
        f.router().go(QStringLiteral("/author/books"));
        MyAuthorBooksPage *page = f.page<MyAuthorBooksPage>();
        QVERIFY(page);
        // Typed before the event loop runs again, so before any answer.
        QTest::keyClicks(page->scaffold()->searchBar()->field(), "zzz");
        // This text also proves that the books did come and were filtered by the early search;
        // without them the catalogue's own empty text would show.
        QTRY_COMPARE(emptyText(page), QStringLiteral("No books match your filters"));
        QCOMPARE(page->scaffold()->searchBar()->field()->text(), QStringLiteral("zzz"));
        // The button marks the author's frame, so the old frame has been replaced and the typed
        // text was carried over to the new one.
        QCOMPARE(page->scaffold()->appBar()->findChildren<QPushButton *>().size(), 1);
    }

    // Calls the page's filter as a static function on ready-made entities, so no app or service is
    // needed.
    void aBookWithoutAPriceIsNeverLeftOutByARange()
    {
        const auto book = [](int id, const char *title, const char *category, double price) {
            AuthorBookEntity entity;
            entity.bookId = id;
            entity.bookTitle = QString::fromUtf8(title);
            entity.category = QString::fromUtf8(category);
            entity.listPrice = price;
            return entity;
        };
        // Prices are 300, 0 and 50. A price of 0 stands for a book without one.
        const QList<AuthorBookEntity> books{book(1, "banana", "Fiction", 300), book(2, "Apple", "Poetry", 0),
                                            book(3, "cherry", "Fiction", 50)};
        ListFilter range;
        range.minPrice = 100;
        range.maxPrice = 400;
        range.sort = ListSortOption::priceLowHigh;
        QList<int> ids;
        for (const AuthorBookEntity &book : MyAuthorBooksPage::visibleBooks(books, range))
            ids.append(book.bookId);
        // The range 100 to 400 drops book 3 at 50 and keeps book 1 at 300. Book 2 stays although 0
        // is below the minimum, and comes first in rising order.
        QCOMPARE(ids, (QList<int>{2, 1}));

        ListFilter order;
        order.sort = ListSortOption::priceHighLow;
        ids.clear();
        for (const AuthorBookEntity &book : MyAuthorBooksPage::visibleBooks(books, order))
            ids.append(book.bookId);
        // No range is set here, so all three remain: 300, 50, 0.
        QCOMPARE(ids, (QList<int>{1, 3, 2}));
        order.sort = ListSortOption::titleAz;
        // No title contains this word, so the matches come from the category, and upper case makes
        // no difference. Left are "banana" and "cherry", in that order.
        order.query = QStringLiteral("FICTION");
        ids.clear();
        for (const AuthorBookEntity &book : MyAuthorBooksPage::visibleBooks(books, order))
            ids.append(book.bookId);
        QCOMPARE(ids, (QList<int>{1, 3}));
    }

    void narrowRowsShowTheCreditOfCoAuthoredBooksOnly_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("grid");
        // The two widths lie on either side of the switch: 899 still gives rows, and 900 is the
        // first to give cards.
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }
    void narrowRowsShowTheCreditOfCoAuthoredBooksOnly()
    {
        QFETCH(int, width);
        QFETCH(bool, grid);
        // Has a credit text but only one owner, which is what tells the two layouts apart in the
        // checks below.
        QJsonObject soloWithCredit = bookRow(1, "Echoes of Entoto",
                                             {{"author_credit", "Selam Tesfaye"},
                                              {"is_new_released", 1},
                                              {"owners", QJsonArray{QJsonObject{{"name", "S"}}}}});
        AuthorBooksApp f({soloWithCredit, coAuthored(2)});
        // Sized before the list opens, so the page is built at this width from the start.
        f.app->resize(width, 800);
        MyAuthorBooksPage *page = f.openList();
        if (grid) {
            QTRY_VERIFY(page->grid() && page->grid()->cardAt(1));
            // Cards show the credit for a book with one owner as well, unlike the rows.
            QCOMPARE(page->grid()->cardAt(0)->shownSubtitle(), QStringLiteral("Selam Tesfaye"));
            QCOMPARE(page->grid()->cardAt(1)->shownSubtitle(), QStringLiteral("Selam Tesfaye & Dawit Alemu"));
            QVERIFY(page->findChildren<QWidget *>(QStringLiteral("authorBookTile")).isEmpty());
        } else {
            QTRY_COMPARE(page->findChildren<QWidget *>(QStringLiteral("authorBookTile")).size(), 2);
            QVERIFY(!page->grid());
            // One text for two tiles: the book with a single owner gets no credit label, although
            // its reply carried one.
            QCOMPARE(tileTexts(page, "authorBookTileCredit"), QStringList{"Selam Tesfaye & Dawit Alemu"});
            // Only the first book has is_new_released set, so there must be exactly one badge.
            QCOMPARE(tileTexts(page, "authorBookNewBadge"), QStringList{"New released"});
        }
        saveSnapshot(f.app.get(), grid ? "author_books_grid" : "author_books_rows");
    }

    void aSaveReloadsTheListAndBackDoesNot()
    {
        AuthorBooksApp f({bookRow(1, "Oromay")});
        MyAuthorBooksPage *list = f.openList();
        QTRY_VERIFY(list->grid() && list->grid()->cardAt(0));
        // The app bar has a single button for an author, so it can be found without a name.
        press(list->scaffold()->appBar()->findChild<QPushButton *>());
        AuthorBookFormPage *form = nullptr;
        QTRY_VERIFY((form = f.page<AuthorBookFormPage>()));
        QCOMPARE(form->appBar()->title(), QStringLiteral("Add book"));
        form->titleField()->setText(QStringLiteral("Stars over Simien"));
        choose(form->categoryField()->comboBox(), QStringLiteral("Fiction"));
        // Added before the submit, so that the reload after the save already finds the new book in
        // the reply.
        f.items.append(bookRow(61, "Stars over Simien"));
        press(form->submitBar()->button());
        // Compares pointers: the list that lay under the form comes back, and not a newly built
        // page.
        QTRY_COMPARE(f.page<MyAuthorBooksPage>(), list);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Book added"));
        QCOMPARE(currentSnackBarTone(f.app.get()), SnackBarTone::success);
        // One request from opening and one from the reload that the save set off. Going back from
        // the edit below must leave the count at 2.
        QTRY_COMPARE(f.requests("my_author_books"), 2);
        QTRY_VERIFY(list->grid() && list->grid()->cardAt(1));

        // A tap on a book opens it for editing; Back leaves without a reload.
        QTest::mouseClick(list->grid()->cardAt(0), Qt::LeftButton);
        QTRY_VERIFY((form = f.page<AuthorBookFormPage>()));
        QTRY_COMPARE(form->appBar()->title(), QStringLiteral("Edit book"));
        // form() gives nothing until the book has loaded, so this waits for the loaded fields
        // before leaving.
        QTRY_VERIFY(form->form());
        appBack(form->submitBar());
        QTRY_COMPARE(f.page<MyAuthorBooksPage>(), list);
        QTest::qWait(50); // nothing to wait for: a reload would have been asked at once
        QCOMPARE(f.requests("my_author_books"), 2);
    }

    // ---- the form

    void anIdBelowOneOpensAnEmptyAddForm_data()
    {
        // Ids below 1 cannot name a book and must act as if none had been given; -100 is the
        // table's mark for passing no id at all.
        QTest::addColumn<int>("id"); // -100: none
        QTest::newRow("none") << -100;
        QTest::newRow("0") << 0;
        QTest::newRow("-3") << -3;
    }
    void anIdBelowOneOpensAnEmptyAddForm()
    {
        QFETCH(int, id);
        AuthorBooksApp f;
        std::optional<bool> saved;
        AuthorBookFormPage *form = f.openForm(id == -100 ? std::nullopt : std::optional<int>(id), &saved);
        QVERIFY(!form->isEdit());
        QCOMPARE(form->appBar()->title(), QStringLiteral("Add book"));
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Add book"));
        // English is filled in from the start, and the next check shows that this does not count
        // as a change by the user.
        QCOMPARE(form->languageField()->value(), std::optional<QString>(QStringLiteral("English")));
        QVERIFY(!form->guard()->isDirty());
        form->titleField()->setText(QStringLiteral("Highland Verses"));
        choose(form->categoryField()->comboBox(), QStringLiteral("Poetry"));
        press(form->submitBar()->button());
        // The value arrives through the coroutine in openForm(), so it is set only after the form
        // has closed.
        QTRY_COMPARE(saved, std::optional<bool>(true));
        // Even with the id -3 no book may be asked for.
        QCOMPARE(f.requests("get_author_book"), 0);
        const QJsonObject sent = f.lastSave().json();
        QCOMPARE(f.lastSave().queryValue("action"), QStringLiteral("create_author_book"));
        QVERIFY(!sent.contains("book_id"));
        QCOMPARE(sent.value("language").toString(), QStringLiteral("English"));
        // A year that was left blank is sent as an empty text and a blank price as 0.
        QCOMPARE(sent.value("publication_date").toString(), QString());
        QCOMPARE(sent.value("list_price").toDouble(), 0.0);
    }

    void aFailedLoadShowsOnlyItsMessage()
    {
        AuthorBooksApp f;
        // Set before the form opens, since opening it with an id sends the request.
        f.editReply = {{"success", false}, {"message", "Book not found"}};
        f.editStatus = 404;
        AuthorBookFormPage *form = f.openForm(12);
        QTRY_VERIFY(form->findChild<QLabel *>(QStringLiteral("authorBookLoadError")));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("authorBookLoadError"))->text(),
                 QStringLiteral("Book not found"));
        // After a failed load there is nothing to edit: no fields, no submit bar, no retry button
        // and no snack bar, just the text in the page.
        QVERIFY(!form->form());
        QVERIFY(!form->submitBar()->isVisible());
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("errorRetry")));
        QCOMPARE(currentSnackBarText(f.app.get()), QString());
    }

    void anEditIsPrefilledOnceAndCleanUntilAChange_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("savedPrice");
        // `price` is the text shown in the field and `savedPrice` the number sent back: "150" is
        // shown as 150.00 and saved as 150.
        QTest::newRow("150, a cover") << QJsonObject{{"cover_image_path", "/covers/12.jpg"}} << "150.00"
                                      << "English" << 150.0;
        // A price of 0 leaves the field blank and is still saved as 0. A missing language is shown
        // as English and is then also saved as English.
        QTest::newRow("price 0, no language") << QJsonObject{{"list_price", 0}, {"language", QJsonValue::Null}} << ""
                                              << "English" << 0.0;
        QTest::newRow("Amharic") << QJsonObject{{"list_price", "12.5"}, {"language", "Amharic"}} << "12.50"
                                 << "Amharic" << 12.5;
    }
    void anEditIsPrefilledOnceAndCleanUntilAChange()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, price);
        QFETCH(QString, language);
        QFETCH(double, savedPrice);
        AuthorBooksApp f;
        f.editReply = {{"success", true}, {"item", bookRow(12, "Oromay", changes)}};
        // An id other than 12, so that the checks below can tell the page's own id from the
        // returned one.
        f.saveReply = {{"success", true}, {"book_id", 99}};
        std::optional<bool> saved;
        AuthorBookFormPage *form = f.openForm(12, &saved);
        QTRY_VERIFY(form->form());
        QCOMPARE(form->titleField()->text(), QStringLiteral("Oromay"));
        QCOMPARE(form->priceField()->text(), price);
        QCOMPARE(form->yearField()->text(), QStringLiteral("2019"));
        QCOMPARE(form->languageField()->value(), std::optional<QString>(language));
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Save changes"));
        // Filling in the loaded values, the default language among them, must not make the form
        // ask before leaving.
        QVERIFY(!form->guard()->isDirty());
        QVERIFY(form->coverPicker()->isVisible());
        // True only for the row that gives the book a cover path; the picker itself is shown in
        // the other rows too.
        QCOMPARE(form->coverPicker()->showsCatalogCover(), changes.contains("cover_image_path"));
        saveSnapshot(f.app.get(), "author_book_form_edit");

        // Only the rare flag makes it dirty, and turning it back cleans it.
        QTest::mouseClick(form->rareField(), Qt::LeftButton);
        QVERIFY(form->guard()->isDirty());
        QTest::mouseClick(form->rareField(), Qt::LeftButton);
        QVERIFY(!form->guard()->isDirty());

        press(form->submitBar()->button());
        QTRY_COMPARE(saved, std::optional<bool>(true));
        // The page's own id decides the message, not the returned one.
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Book updated"));
        const QJsonObject sent = f.lastSave().json();
        // Saves with the id that the form was opened with; the 99 only appears in the reply.
        QCOMPARE(sent.value("book_id").toInt(), 12);
        QCOMPARE(sent.value("language").toString(), language);
        QCOMPARE(sent.value("list_price").toDouble(), savedPrice);
        QCOMPARE(sent.value("publication_date").toInt(), 2019);
        // The book is loaded a single time, so no later load can overwrite what the user has
        // typed.
        QCOMPARE(f.requests("get_author_book"), 1);
    }

    void leavingAChangedEditAsksAndStayKeepsIt()
    {
        AuthorBooksApp f;
        AuthorBookFormPage *form = f.openForm(12);
        QTRY_VERIFY(form->form());
        // One changed flag is enough to make the form dirty; without it Back would leave at once,
        // with no dialog.
        QTest::mouseClick(form->rareField(), Qt::LeftButton);
        appBack(form->submitBar());
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = shownDialog(QStringLiteral("leavePageDialog"))));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("stayButton")), Qt::LeftButton);
        QTRY_VERIFY(!shownDialog(QStringLiteral("leavePageDialog")));
        // Staying keeps the same form object, so the flag checked next is the user's own change
        // and not a reloaded value.
        QCOMPARE(f.page<AuthorBookFormPage>(), form);
        QVERIFY(form->rareField()->value());
    }

    void fieldChecksRefuseBadInput_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: saved
        // The upper limit is next year, worked out from today's date, so the expected text moves
        // along with the calendar.
        QTest::newRow("year 999")
            << "authorBookYear"
            << "999" << QStringLiteral("Year must be between 1000 and %1").arg(QDate::currentDate().year() + 1);
        // A number below zero and a text that is no number are refused with different messages.
        QTest::newRow("price -5") << "authorBookPrice"
                                  << "-5"
                                  << "Cannot be negative";
        QTest::newRow("price abc") << "authorBookPrice"
                                   << "abc"
                                   << "Enter a valid number";
        // Blanks alone do not count as a title.
        QTest::newRow("title blank") << "authorBookTitle"
                                     << "  "
                                     << "Book title is required";
        QTest::newRow("price 12.5") << "authorBookPrice"
                                    << "12.5"
                                    << "";
    }
    void fieldChecksRefuseBadInput()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        AuthorBooksApp f;
        std::optional<bool> saved;
        AuthorBookFormPage *form = f.openForm(std::nullopt, &saved);
        // Title and category are made valid first, so that the field under test is the only thing
        // wrong. In the row with the blank title this text is then overwritten.
        form->titleField()->setText(QStringLiteral("Highland Verses"));
        choose(form->categoryField()->comboBox(), QStringLiteral("Poetry"));
        auto *checked = form->findChild<KiruTextField *>(field);
        checked->setText(text);
        press(form->submitBar()->button());
        if (!error.isEmpty()) {
            // Compared without waiting, because the check runs within the click on the button.
            QCOMPARE(checked->shownError(), error);
            QTest::qWait(50); // nothing to wait for: a save would have been sent at once
            QCOMPARE(f.requests("create_author_book"), 0);
            return;
        }
        QTRY_COMPARE(saved, std::optional<bool>(true));
        // Only the row with price 12.5 has no error and gets this far, so the number can be fixed
        // here.
        QCOMPARE(f.lastSave().json().value("list_price").toDouble(), 12.5);
    }

    void aCategoryIsRequiredBeforeSaving()
    {
        AuthorBooksApp f;
        AuthorBookFormPage *form = f.openForm(std::nullopt);
        form->titleField()->setText(QStringLiteral("Highland Verses"));
        press(form->submitBar()->button());
        // The missing category is reported in a snack bar, while the text fields show their errors
        // themselves.
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Please select a category"));
        QCOMPARE(f.requests("create_author_book"), 0);
    }

    void aCoverPickedThenRemovedSavesAsJson()
    {
        AuthorBooksApp f;
        Fixtures files;
        std::optional<bool> saved;
        AuthorBookFormPage *form = f.openForm(std::nullopt, &saved);
        form->titleField()->setText(QStringLiteral("Highland Verses"));
        choose(form->categoryField()->comboBox(), QStringLiteral("Poetry"));
        // The answer is prepared before the picker is opened; addPictures() then receives this
        // file without a real dialog.
        f.picker->answer({files.image(QStringLiteral("cover.jpg"))});
        form->coverPicker()->addPictures();
        QTRY_COMPARE(form->coverPicker()->paths().size(), 1);
        QVERIFY(form->guard()->isDirty());
        form->coverPicker()->removeAt(0);
        press(form->submitBar()->button());
        QTRY_COMPARE(saved, std::optional<bool>(true));
        // With the cover removed, no file is left to send, so the save goes back to plain JSON
        // without parts.
        QVERIFY(f.lastSave().parts().isEmpty());
        QCOMPARE(f.lastSave().json().value("book_title").toString(), QStringLiteral("Highland Verses"));
    }

    void aFailedSaveKeepsEveryValueAndTheCover_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("snack");
        QTest::newRow("a message") << QJsonObject{{"success", false}, {"message", "Title already listed"}}
                                   << "Title already listed";
        // An empty message must not lead to an empty snack bar; the general text is shown instead.
        QTest::newRow("an empty message") << QJsonObject{{"success", false}, {"message", ""}} << "Something went wrong";
    }
    void aFailedSaveKeepsEveryValueAndTheCover()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, snack);
        AuthorBooksApp f;
        f.saveReply = reply;
        Fixtures files;
        AuthorBookFormPage *form = f.openForm(std::nullopt);
        form->titleField()->setText(QStringLiteral("Highland Verses"));
        choose(form->categoryField()->comboBox(), QStringLiteral("Poetry"));
        // One flag away from its default, so the checks can show that it is both sent and kept
        // after the failure.
        QTest::mouseClick(form->newReleaseField(), Qt::LeftButton);
        f.picker->answer({files.image(QStringLiteral("cover.jpg"))});
        form->coverPicker()->addPictures();
        QTRY_COMPARE(form->coverPicker()->paths().size(), 1);
        saveSnapshot(f.app.get(), "author_book_form_add");
        press(form->submitBar()->button());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), snack);
        QCOMPARE(currentSnackBarTone(f.app.get()), SnackBarTone::error);
        // The bar has to be released again after a failure, or the user could not try a second
        // time.
        QTRY_VERIFY(!form->submitBar()->isBusy());
        // A failed save leaves the form open, and it is the same object, so the title, flag and
        // cover below are the ones entered.
        QCOMPARE(f.page<AuthorBookFormPage>(), form);
        QCOMPARE(form->titleField()->text(), QStringLiteral("Highland Verses"));
        QVERIFY(form->newReleaseField()->value());
        QCOMPARE(form->coverPicker()->paths().size(), 1);
        // Nothing has been stored, so leaving must still ask.
        QVERIFY(form->guard()->isDirty());
        // The cover makes this a multipart request, so the flag is read as a text field and not
        // from JSON.
        QCOMPARE(f.lastSave().field(QStringLiteral("is_new_released")), QStringLiteral("1"));
        QCOMPARE(f.lastSave().parts().last().name, QStringLiteral("book_image"));
    }
};

// These tests show real widgets, unlike the data tests. The .moc line below is needed because the
// Q_OBJECT class is defined in this source file.
KIRU_TEST_MAIN(TestAuthorBooksPages)
#include "tst_author_books_pages.moc"
