/*
 * Runs the seller's pages inside a whole app: the sell and edit form, my listings, interested
 * buyers, my interests and the dashboard. A test builds a BooksAppFixture, scripts the seller
 * endpoint with answerSeller, opens a page by its route and drives it with clicks and keys. All
 * seller calls share one path and differ by their action, so actionRequests and actionCount sort
 * the recorded requests to show what was sent and how often a page loaded. Variables captured by
 * reference in the handlers act as the service's state, letting a later reply differ from the
 * first.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/navigation/app_paths.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/books/books_app_fixture.h"
#include "features/books/books_backend.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/selling/presentation/pages/book_sell_form.h"
#include "features/selling/presentation/pages/book_sell_page.h"
#include "features/selling/presentation/pages/dashboard_page.h"
#include "features/selling/presentation/pages/interested_buyers_page.h"
#include "features/selling/presentation/pages/my_interests_page.h"
#include "features/selling/presentation/pages/my_listings_page.h"
#include "support/fake_pickers.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Every seller call goes to this path; the "action" in the query says which one it is.
const QString kSeller = QStringLiteral("/api/seller-books-api.php");

// Callers often take constFirst() of the result, which needs at least one entry, so they first
// wait for something that only happens after the request.
QList<HttpRequest> actionRequests(const BooksAppFixture &f, const QString &action)
{
    QList<HttpRequest> found;
    for (const HttpRequest &request : f.service.requestsTo(kSeller)) {
        if (request.queryValue(QStringLiteral("action")) == action)
            found.append(request);
    }
    return found;
}

// The cast to int lets QCOMPARE take plain numbers, since it wants both sides to be of the same
// type.
int actionCount(const BooksAppFixture &f, const QString &action)
{
    return int(actionRequests(f, action).size());
}

// Answers the seller endpoint per action; actions without an answer fail.
void answerSeller(BooksAppFixture &f, QHash<QString, std::function<HttpReply(const HttpRequest &)>> answers)
{
    // The handler keeps its own copy of the table. Calling answerSeller again installs a new
    // table, which the retry tests use to turn a failure into a success.
    f.service.on(kSeller, [answers](const HttpRequest &request) {
        // For an action that isn't in the table, value() gives an empty function, which tests as
        // false and leads to the 400 reply.
        const auto answer = answers.value(request.queryValue(QStringLiteral("action")));
        return answer ? answer(request) : HttpReply::json({{"success", false}, {"message", "Unexpected"}}, 400);
    });
}

// The envelope shared by the list actions. No rows is still a success, which the pages show as
// empty and not as failed.
HttpReply items(const QJsonArray &rows)
{
    return HttpReply::json({{"success", true}, {"items", rows}});
}

// The status goes in as given, so a test can send any spelling the page has to understand.
QJsonObject listingRow(int id, const QString &title, const QString &status, int interested = 0)
{
    return {{"book_id", id},
            {"title", title},
            {"author_name", "Haddis Alemayehu"},
            {"status", status},
            {"interest_count", interested}};
}

// Listing 7 as the detail endpoint sends it, sold by the signed-in user 7.
QJsonObject ownListing(const QJsonObject &changes = {})
{
    // `changes` is applied last and therefore wins, also with a JSON null. Seller 7 is what makes
    // the listing editable for the signed-in user, and a test that wants a refusal replaces it.
    QJsonObject book = listingJson(7, "Oromay");
    book.insert("seller_id", 7);
    book.insert("condition", "good");
    book.insert("language", "Amharic");
    for (auto it = changes.begin(); it != changes.end(); ++it)
        book.insert(it.key(), it.value());
    return book;
}

// The interest count and "Mark sold" under a "My listings" card.
QString interestOf(CatalogBookCard *card)
{
    // fullText() is the whole text even when the label shows it cut short. A missing label gives
    // an empty string, so a comparison fails cleanly instead of crashing.
    auto *label = card->findChild<ElidedLabel *>(QStringLiteral("listingInterest"));
    return label ? label->fullText() : QString();
}

// Looks the button up whether or not it is shown. A sold card keeps its button hidden, so tests
// ask for its visibility and not for its presence.
QPushButton *markSoldOf(CatalogBookCard *card)
{
    return card->findChild<QPushButton *>(QStringLiteral("listingMarkSold"));
}

// Waits until the widget is shown before clicking. On a timeout the macro returns from this helper
// only, without a click, and the failure is recorded. The button must not be null.
void press(QWidget *button)
{
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opening a page to edit loads the listing first, so the form can appear later than the page.
// Returns null if it doesn't come in time.
BookSellForm *sellForm(BooksAppFixture &f)
{
    BookSellPage *page = f.page<BookSellPage>();
    BookSellForm *form = nullptr;
    // The assignment sits inside the condition so that each new try asks the page again. The
    // lambda is there because the macro's plain return doesn't fit a function that returns a
    // pointer.
    [&] { QTRY_VERIFY(page && (form = page->form()) != nullptr); }();
    return form;
}

// Fills every field the form requires (author typed, not picked).
void fillRequired(BookSellForm *form)
{
    // The author goes in as key presses, the way a user types a name without picking a suggestion.
    // The other fields are set directly, and the publish test looks for several of these values in
    // the request.
    QTest::keyClicks(form->authorField()->lineEdit(), "Haddis");
    form->titleField()->setText(QStringLiteral("Fiqir Eske Meqabir"));
    chooseEntry(form->categoryField()->comboBox(), QStringLiteral("Fiction"));
    chooseEntry(form->conditionField()->comboBox(), QStringLiteral("good"));
    chooseEntry(form->cityField()->comboBox(), QStringLiteral("Adama"));
    form->priceField()->setText(QStringLiteral("150"));
}

// Only presses the button. Checks and sending follow from there, so callers wait for their
// outcome.
void submit(BooksAppFixture &f)
{
    press(f.page<BookSellPage>()->submitBar()->button());
}

} // namespace

// Each test builds its own fixture, so listings, recorded requests and routes start fresh every
// time. A test with a _data partner runs once per row.
class TestSellerPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Test mode points QStandardPaths at separate folders, so
    // nothing here touches the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- the sell form

    void anEditIdBelowOneOpensTheCreateForm_data()
    {
        // Text that isn't a number is treated like an id below 1: the page is for a new listing.
        QTest::addColumn<QString>("edit");
        QTest::newRow("abc") << "abc";
        QTest::newRow("0") << "0";
        QTest::newRow("-3") << "-3";
    }
    void anEditIdBelowOneOpensTheCreateForm()
    {
        QFETCH(QString, edit);
        BooksAppFixture f(true);
        BookSellPage *page = f.open<BookSellPage>(QStringLiteral("/books/sell?edit=") + edit);
        QVERIFY(!page->isEdit());
        QCOMPARE(page->appBar()->title(), QStringLiteral("Sell a book"));
        QVERIFY(sellForm(f)->findChild<QWidget *>(QStringLiteral("sellHint")));
        QCOMPARE(page->submitBar()->buttonText(), QStringLiteral("Publish listing"));
        // With no listing to edit there is nothing to load, so the detail endpoint must not be
        // asked at all.
        QCOMPARE(f.service.requestCount(kDetails), 0);
    }

    void editPrefillsTheListingAndStaysClean_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("language");
        // Each row changes a few keys of listing 7 and gives the texts the form should then show.
        // The language is "Amharic" unless the row replaces it.
        QTest::newRow("150") << QJsonObject{{"price", 150}} << "150"
                             << "Amharic";
        // The price comes as a string here, and its decimals must survive: 150.5 is neither
        // rounded nor lost.
        QTest::newRow("150.5, not rounded") << QJsonObject{{"price", "150.5"}} << "150.5"
                                            << "Amharic";
        // A price of 0 leaves the field blank, and "French" is shown as "Other".
        QTest::newRow("0 and French") << QJsonObject{{"price", 0}, {"language", "French"}} << ""
                                      << "Other";
        // A null language replaces the "Amharic" of the base listing and must come out as
        // "English".
        QTest::newRow("no language") << QJsonObject{{"price", 99}, {"language", QJsonValue::Null}} << "99"
                                     << "English";
    }
    void editPrefillsTheListingAndStaysClean()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, price);
        QFETCH(QString, language);
        BooksAppFixture f(true);
        // The reply is in place before the page opens, because the page asks for listing 7 on its
        // own.
        f.service.reply(kDetails, {{"success", true}, {"book", ownListing(changes)}});
        BookSellPage *page = f.open<BookSellPage>(QStringLiteral("/books/sell?edit=7"));
        QCOMPARE(page->appBar()->title(), QStringLiteral("Edit listing"));
        BookSellForm *form = sellForm(f);
        QCOMPARE(form->titleField()->text(), QStringLiteral("Oromay"));
        QCOMPARE(form->priceField()->text(), price);
        QCOMPARE(form->languageField()->value(), std::optional<QString>(language));
        QCOMPARE(form->conditionField()->value(), std::optional<QString>(QStringLiteral("good")));
        // The hint belongs to the form for a new listing only; the test above finds it there.
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("sellHint")));
        // Values filled in from the listing are the starting point and must not count as the
        // user's changes.
        QVERIFY(!page->guard()->isDirty());
        QCOMPARE(page->submitBar()->buttonText(), QStringLiteral("Save changes"));
    }

    void editOfAnotherSellersListingIsRefused()
    {
        BooksAppFixture f(true);
        // The listing loads well but belongs to seller 12 while user 7 is signed in.
        f.service.reply(kDetails, {{"success", true}, {"book", ownListing({{"seller_id", 12}})}});
        BookSellPage *page = f.open<BookSellPage>(QStringLiteral("/books/sell?edit=7"));
        // The refusal uses the empty state, not the failure state, as the load itself succeeded.
        // No form is built and the submit bar is hidden, so there is nothing to send.
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::empty);
        QVERIFY(!page->form());
        QVERIFY(!page->submitBar()->isVisible());
        QVERIFY(page->findChild<EmptyView *>());
        // The message is read from the last label inside the view.
        QCOMPARE(page->findChild<EmptyView *>()->findChildren<QLabel *>().constLast()->text(),
                 QStringLiteral("You can only edit your own listings"));
    }

    void anEditLoadFailureShowsTheErrorViewWithoutASnack()
    {
        BooksAppFixture f(true);
        f.service.reply(kDetails, {{"success", false}, {"message", "Book not found"}}, 404);
        BookSellPage *page = f.open<BookSellPage>(QStringLiteral("/books/sell?edit=7"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        QVERIFY(!page->submitBar()->isVisible());
        // The page already shows the error, so a snack bar would tell it twice.
        QCOMPARE(currentSnackBarText(f.app.get()), QString());
    }

    void theProfilePrefillLeavesTheFormClean()
    {
        // The test and the app share this picker, so the test can give its answer in advance and
        // the form receives it.
        auto picker = std::make_shared<FakeImagePicker>();
        Fixtures files;
        // The area has spaces around it to show that it is trimmed on its way into the form.
        BooksAppFixture f(true, {{"location_city", "Hawassa"}, {"location_area", " Piassa "}},
                          [picker](ContainerConfig &config) { config.imagePicker = picker; });
        BookSellPage *page = f.open<BookSellPage>(QStringLiteral("/books/sell"));
        BookSellForm *form = sellForm(f);
        QCOMPARE(form->cityField()->value(), std::optional<QString>(QStringLiteral("Hawassa")));
        QCOMPARE(form->areaField()->text(), QStringLiteral("Piassa"));
        QVERIFY(!page->guard()->isDirty());

        // Only the negotiable box, then only one photo, makes it dirty.
        QTest::mouseClick(form->negotiableField(), Qt::LeftButton);
        // The box is clicked on and off again. The form must be clean after the second click, so
        // being dirty means differing from the start and not merely having been touched.
        QVERIFY(page->guard()->isDirty());
        QTest::mouseClick(form->negotiableField(), Qt::LeftButton);
        QVERIFY(!page->guard()->isDirty());
        // The answer is set before the picker is opened. The photo may arrive later, hence the
        // wait for one image.
        picker->answer({files.image(QStringLiteral("a.jpg"))});
        form->coverPicker()->addPictures();
        QTRY_COMPARE(form->images().size(), 1);
        QVERIFY(page->guard()->isDirty());
    }

    void fieldChecksShowUnderTheirFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("negotiable");
        QTest::addColumn<QString>("error"); // empty: none
        // The upper limit moves with the calendar: in 2030 the text would end in 2031. The rows
        // below take their years from today for the same reason.
        const QString years = QStringLiteral("Year must be between 1000 and %1").arg(QDate::currentDate().year() + 1);
        QTest::newRow("price blank") << "sellPrice"
                                     << "" << false << "Enter an amount";
        QTest::newRow("price 0") << "sellPrice"
                                 << "0" << false << "Must be greater than 0";
        QTest::newRow("price -5") << "sellPrice"
                                  << "-5" << false << "Cannot be negative";
        QTest::newRow("price 12a") << "sellPrice"
                                   << "12a" << false << "Enter a valid number";
        // A negotiable listing may leave out its price, so the blank that fails in the first row
        // passes here.
        QTest::newRow("price blank, negotiable") << "sellPrice"
                                                 << "" << true << "";
        QTest::newRow("edition 0") << "sellEdition"
                                   << "0" << false << "Enter a valid edition";
        QTest::newRow("year 999") << "sellYear"
                                  << "999" << false << years;
        // Two years ahead is just past the limit, and the next row sits exactly on it and is
        // accepted.
        QTest::newRow("year two ahead") << "sellYear" << QString::number(QDate::currentDate().year() + 2) << false
                                        << years;
        QTest::newRow("next year") << "sellYear" << QString::number(QDate::currentDate().year() + 1) << false << "";
    }
    void fieldChecksShowUnderTheirFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, negotiable);
        QFETCH(QString, error);
        BooksAppFixture f(true);
        f.open<BookSellPage>(QStringLiteral("/books/sell"));
        BookSellForm *form = sellForm(f);
        // All required fields are filled first, so only the field under test can fail. Its own
        // text has to be set afterwards, because this also writes a price of 150.
        fillRequired(form);
        if (negotiable)
            QTest::mouseClick(form->negotiableField(), Qt::LeftButton);
        auto *checked = form->findChild<KiruTextField *>(field);
        checked->setText(text);
        submit(f);
        // The error is compared right after the click without waiting, so the check must run
        // before anything is sent.
        QCOMPARE(checked->shownError(), error);
        // Rows that expect no error pass the checks and go on to sending, so they have no such
        // message to wait for.
        if (!error.isEmpty())
            QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Please fix the highlighted fields"));
    }

    void theFirstMissingChoiceIsTheOneReported()
    {
        BooksAppFixture f(true);
        f.open<BookSellPage>(QStringLiteral("/books/sell"));
        BookSellForm *form = sellForm(f);
        // Everything is missing here, and the author is the first choice to be reported.
        submit(f);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Search and pick an author, or type the name"));
        // Takes the first message away, so the text read next belongs to the second submit.
        hideCurrentSnackBar(f.app.get());
        QTest::keyClicks(form->authorField()->lineEdit(), "Haddis");
        form->titleField()->setText(QStringLiteral("Oromay"));
        // Category and city are both missing: only the category is named.
        submit(f);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Choose a category"));
        // A form that fails its checks must send nothing.
        QCOMPARE(actionCount(f, QStringLiteral("create")), 0);
    }

    void publishingWithPhotosSendsOneMultipartCreateAndOpensTheListing()
    {
        auto picker = std::make_shared<FakeImagePicker>();
        Fixtures files;
        BooksAppFixture f(true, {}, [picker](ContainerConfig &config) { config.imagePicker = picker; });
        // The new id 61 decides where the app goes next, so the detail endpoint is scripted with
        // the same id.
        answerSeller(f, {{QStringLiteral("create"), [](const HttpRequest &) {
                              return HttpReply::json({{"success", true}, {"book_id", 61}});
                          }}});
        f.service.reply(kDetails, {{"success", true}, {"book", ownListing({{"book_id", 61}})}});
        f.open<BookSellPage>(QStringLiteral("/books/sell"));
        BookSellForm *form = sellForm(f);
        fillRequired(form);
        // The spaces are there to be trimmed: the request must carry "Piassa".
        form->areaField()->setText(QStringLiteral("  Piassa "));
        form->editionField()->setText(QStringLiteral("2"));
        picker->answer({files.image(QStringLiteral("front.jpg")), files.image(QStringLiteral("back.jpg"))});
        form->coverPicker()->addPictures();
        // Both photos have to be in the form before it is submitted, or the request could go out
        // without them.
        QTRY_COMPARE(form->images().size(), 2);
        submit(f);

        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/61"));
        // Fields and photos travel together in a single request, so one create is all there may
        // be.
        QCOMPARE(actionCount(f, QStringLiteral("create")), 1);
        const HttpRequest sent = actionRequests(f, QStringLiteral("create")).constFirst();
        QCOMPARE(sent.field(QStringLiteral("title")), QStringLiteral("Fiqir Eske Meqabir"));
        QCOMPARE(sent.field(QStringLiteral("author_name")), QStringLiteral("Haddis"));
        QCOMPARE(sent.field(QStringLiteral("location_city")), QStringLiteral("Adama"));
        QCOMPARE(sent.field(QStringLiteral("location_area")), QStringLiteral("Piassa"));
        QCOMPARE(sent.field(QStringLiteral("edition")), QStringLiteral("2"));
        QCOMPARE(sent.field(QStringLiteral("condition")), QStringLiteral("good"));
        // Counts the parts that are files under the name "images[]"; a part without a file name is
        // not a photo.
        int photos = 0;
        for (const MultipartPart &part : sent.parts())
            photos += part.name == QLatin1String("images[]") && !part.filename.isEmpty();
        QCOMPARE(photos, 2);
    }

    void savingAnEditReturnsToTheReloadedListing()
    {
        BooksAppFixture f(true);
        answerSeller(f, {{QStringLiteral("update"), [](const HttpRequest &) {
                              return HttpReply::json({{"success", true}, {"book_id", 7}});
                          }}});
        f.service.reply(kDetails, {{"success", true}, {"book", ownListing()}});
        // The edit starts from the listing's own page, so that page lies below the form and is the
        // one to come back to.
        f.open<BookDetailPage>(QStringLiteral("/books/7"));
        QTRY_VERIFY(f.find("bookEdit"));
        press(f.find("bookEdit"));
        QTRY_VERIFY(f.page<BookSellPage>());
        BookSellForm *form = sellForm(f);
        form->priceField()->setText(QStringLiteral("175"));
        // The detail endpoint is read by the listing page and by the edit form, so the count so
        // far is noted and only the loads after the save are judged.
        const int detailLoads = f.service.requestCount(kDetails);
        submit(f);

        QTRY_VERIFY(f.page<BookDetailPage>());
        // Exactly one more load: the listing page reads the changed listing again, and only once.
        QTRY_COMPARE(f.service.requestCount(kDetails), detailLoads + 1);
        QCOMPARE(f.router().location(), QStringLiteral("/books/7"));
        // This save goes out as JSON, unlike the create with photos, which is sent in parts.
        const QJsonObject sent = actionRequests(f, QStringLiteral("update")).constFirst().json();
        QCOMPARE(sent.value("book_id").toInt(), 7);
        QCOMPARE(sent.value("price").toDouble(), 175.0);
    }

    void aRefusedSaveKeepsTheForm()
    {
        BooksAppFixture f(true);
        // The refusal is given by success false in the body, and the service's own message is
        // shown.
        answerSeller(f, {{QStringLiteral("create"), [](const HttpRequest &) {
                              return HttpReply::json({{"success", false}, {"message", "Title already listed"}});
                          }}});
        f.open<BookSellPage>(QStringLiteral("/books/sell"));
        BookSellForm *form = sellForm(f);
        fillRequired(form);
        submit(f);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Title already listed"));
        QVERIFY(f.page<BookSellPage>());
        QCOMPARE(form->titleField()->text(), QStringLiteral("Fiqir Eske Meqabir"));
        // The bar must stop being busy after the refusal so the user can try again, and the form
        // still counts as unsaved.
        QTRY_VERIFY(!f.page<BookSellPage>()->submitBar()->isBusy());
        QVERIFY(f.page<BookSellPage>()->guard()->isDirty());
    }

    // ---- my listings

    void myListingsEmptyTexts()
    {
        // With a phone on the profile no contact reminder takes the focus.
        BooksAppFixture f(true, {{"phone", "0911223344"}});
        // The handler refers to this array and does not copy it, so filling it later changes what
        // the next load returns.
        QJsonArray rows;
        answerSeller(f, {{QStringLiteral("my"), [&rows](const HttpRequest &) { return items(rows); }}});
        // Key handling can depend on which window is active, so this is settled before F5 is sent
        // below.
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        MyListingsPage *page = f.open<MyListingsPage>(QStringLiteral("/books/mine"));
        QTRY_COMPARE(page->findChild<StatusBody *>()->status(), BodyStatus::empty);
        // A seller without listings and a filter without matches are both empty, but each has its
        // own text; this is the first of them.
        QVERIFY(
            page->findChild<EmptyView *>()->findChildren<QLabel *>().constLast()->text().startsWith("No listings yet"));

        rows = {listingRow(1, "Oromay", "available")};
        QTest::keyClick(page, Qt::Key_F5);
        // One load came from opening the page, so a count of 2 shows that F5 made another.
        QTRY_COMPARE(actionCount(f, QStringLiteral("my")), 2);
        QTRY_COMPARE(page->findChild<StatusBody *>()->status(), BodyStatus::content);
        // Now a listing exists and only the search hides it, so the text must speak of the
        // filters.
        page->scaffold()->setFilter(page->scaffold()->filter().withQuery(QStringLiteral("zzz")));
        QTRY_COMPARE(page->findChild<EmptyView *>()->findChildren<QLabel *>().constLast()->text(),
                     QStringLiteral("No listings match your filters"));
    }

    void theStatusChipMatchesTheStatusLoosely()
    {
        // The filtering is a static function on plain entities, so this test needs no app. The
        // statuses and the author's name differ in case and spacing on purpose.
        QList<SellerListingEntity> listings(3);
        listings[0] = {1, QStringLiteral("Oromay"), QStringLiteral("Baalu Girma"), QStringLiteral(" Sold "), {}, 0};
        listings[1] = {2, QStringLiteral("Fikir"), QStringLiteral("Haddis Alemayehu"), QStringLiteral("available"), {},
                       0};
        listings[2] = {3, QStringLiteral("Alone"), QStringLiteral("haddis alemayehu"), QStringLiteral("SOLD"), {}, 0};
        ListFilter sold;
        sold.status = QStringLiteral("sold");
        // " Sold " and "SOLD" both count as "sold", so the comparison trims and ignores case. The
        // available listing is left out.
        QCOMPARE(MyListingsPage::visibleListings(listings, sold).size(), 2);
        ListFilter byAuthor;
        byAuthor.query = QStringLiteral("HADDIS");
        byAuthor.sort = ListSortOption::titleAz;
        const QList<SellerListingEntity> found = MyListingsPage::visibleListings(listings, byAuthor);
        // Listings 2 and 3 are found by their author in spite of the different case, and sorting
        // puts "Alone" before "Fikir".
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.first().title, QStringLiteral("Alone"));

        // Titles come HTML-escaped: searched and ordered as they read.
        listings.append(
            {4, QStringLiteral("&lt;Crime&gt; &amp; Punishment"), std::nullopt, QStringLiteral("available"), {}, 0});
        ListFilter escaped;
        // The raw title holds "&lt;Crime&gt; &amp; P", which does not contain this query; it
        // matches only once decoded. The listing has no author, so the search must also cope with
        // an unset one.
        escaped.query = QStringLiteral("<crime> & p");
        QCOMPARE(MyListingsPage::visibleListings(listings, escaped).size(), 1);
        ListFilter az;
        az.sort = ListSortOption::titleAz;
        QList<int> ids;
        for (const SellerListingEntity &listing : MyListingsPage::visibleListings(listings, az))
            ids.append(listing.bookId);
        QCOMPARE(ids, QList<int>({4, 3, 2, 1})); // "<" sorts before letters
    }

    void markingSoldReportsAndReloads()
    {
        BooksAppFixture f(true);
        // Stands for the service's stored state: mark_sold sets it, and each later "my" reply is
        // built from it.
        bool sold = false;
        answerSeller(f, {{QStringLiteral("my"),
                          [&sold](const HttpRequest &) {
                              return items({listingRow(1, "Oromay", sold ? "sold" : "available", 2),
                                            listingRow(2, "Fikir", "sold")});
                          }},
                         {QStringLiteral("mark_sold"), [&sold](const HttpRequest &) {
                              sold = true;
                              return HttpReply::json({{"success", true}});
                          }}});
        MyListingsPage *page = f.open<MyListingsPage>(QStringLiteral("/books/mine"));
        // Cards arrive after the reply, so the test waits for the second one before reading
        // either.
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(1));
        QCOMPARE(interestOf(page->grid()->cardAt(0)), QStringLiteral("2 interested"));
        // isVisibleTo() asks whether the button would show if the page did, so the answer doesn't
        // depend on the window being on screen.
        QVERIFY(!markSoldOf(page->grid()->cardAt(1))->isVisibleTo(page));
        saveSnapshot(f.app.get(), "my_listings");
        press(markSoldOf(page->grid()->cardAt(0)));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Marked as sold"));
        // The first load is from opening the page and the second follows the sale.
        QTRY_COMPARE(actionCount(f, QStringLiteral("my")), 2);
        // The listings read again in place, the sold one without its button.
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(0) && !markSoldOf(page->grid()->cardAt(0))->isVisibleTo(page));
        // Card 0 holds listing 1, so that is the id the request must name.
        QCOMPARE(actionRequests(f, QStringLiteral("mark_sold")).constFirst().json().value("book_id").toInt(), 1);
    }

    // On the narrowest wide windows the interest count reads whole in room
    // of its own (the title row's price slot would cut it), and a sold card
    // is as tall as the available ones beside it.
    void myListingsCardsShareARowAndShowTheCount_data()
    {
        // Both widths are wide enough for the grid; the narrow test below uses 800 and gets rows.
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("1366") << 1366;
    }
    void myListingsCardsShareARowAndShowTheCount()
    {
        QFETCH(int, width);
        BooksAppFixture f(true);
        // The longest count, 1250, sits on the sold card, so one card tests both the room for the
        // text and the height without a button.
        answerSeller(f, {{QStringLiteral("my"), [](const HttpRequest &) {
                              return items({listingRow(1, "Oromay", "available", 0),
                                            listingRow(2, "Fikir Eske Mekabir", "sold", 1250),
                                            listingRow(3, "Alone", "available", 3)});
                          }}});
        f.app->resize(width, 800);
        MyListingsPage *page = f.open<MyListingsPage>(QStringLiteral("/books/mine"));
        // Positions and sizes mean something only after the layout has run, so the last card must
        // be visible first.
        QTRY_VERIFY(page->grid() && page->grid()->cardAt(2) && page->grid()->cardAt(2)->isVisible());
        saveSnapshot(f.app.get(), QStringLiteral("my_listings_%1").arg(width));
        const QList<int> counts{0, 1250, 3};
        for (int i = 0; i < 3; ++i) {
            CatalogBookCard *card = page->grid()->cardAt(i);
            // The same y for all three means one row, and the same height means the hidden button
            // leaves no shorter card.
            QCOMPARE(card->y(), page->grid()->cardAt(0)->y());
            QCOMPARE(card->height(), page->grid()->cardAt(0)->height());
            // The price slot stays empty, because the interest count has its own line.
            QCOMPARE(card->shownPrice(), QString());
            auto *interest = card->findChild<ElidedLabel *>(QStringLiteral("listingInterest"));
            QVERIFY(interest && interest->isVisibleTo(page));
            QCOMPARE(interest->fullText(), QString::number(counts.at(i)) + QStringLiteral(" interested"));
            // The label's shown text equals its full text only if it was not cut. On failure the
            // shortened text is printed.
            QVERIFY2(interest->text() == interest->fullText(), qPrintable(interest->text()));
            // The label's geometry is relative to its parent, so it is moved by the parent's
            // position to compare it with the card's own area.
            QVERIFY(card->rect().contains(interest->geometry().translated(interest->parentWidget()->pos())));
            // Only the card at index 1 is sold.
            QCOMPARE(markSoldOf(card)->isVisibleTo(page), i != 1);
        }
    }

    void narrowRowsOfferMarkSoldOnlyOnAvailableListings()
    {
        BooksAppFixture f(true);
        answerSeller(f, {{QStringLiteral("my"), [](const HttpRequest &) {
                              return items({listingRow(1, "Oromay", "available"), listingRow(2, "Fikir", "sold")});
                          }}});
        // At this width the page shows rows and builds no grid.
        f.app->resize(800, 800);
        MyListingsPage *page = f.open<MyListingsPage>(QStringLiteral("/books/mine"));
        // findChildren also finds hidden widgets, so one button means the sold row has none at
        // all, unlike a sold card, which only hides it.
        QTRY_COMPARE(page->findChildren<QToolButton *>(QStringLiteral("listingMarkSold")).size(), 1);
        QVERIFY(!page->grid());
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("listingTile")).size(), 2);
    }

    void aSavedSaleReloadsMyListings()
    {
        BooksAppFixture f(true);
        answerSeller(f, {{QStringLiteral("my"), [](const HttpRequest &) { return items({}); }},
                         {QStringLiteral("create"), [](const HttpRequest &) {
                              return HttpReply::json({{"success", true}, {"book_id", 61}});
                          }}});
        f.service.reply(kDetails, {{"success", true}, {"book", ownListing({{"book_id", 61}})}});
        // This page stays open below the sell form, and it is the one expected to load again.
        MyListingsPage *page = f.open<MyListingsPage>(QStringLiteral("/books/mine"));
        QTRY_COMPARE(actionCount(f, QStringLiteral("my")), 1);
        // The first push button in the app bar opens the sell form.
        press(page->scaffold()->appBar()->findChild<QPushButton *>());
        fillRequired(sellForm(f));
        submit(f);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/61"));
        // The app now shows the new listing, yet the page underneath has loaded its listings a
        // second time.
        QTRY_COMPARE(actionCount(f, QStringLiteral("my")), 2);
    }

    // ---- interested buyers

    void buyerRowsOfferTheWaysToReachThem()
    {
        BooksAppFixture f(true);
        answerSeller(
            f, {{QStringLiteral("interested_buyers"), [](const HttpRequest &) {
                     // The first buyer's phone has outer spaces to trim and characters with a
                     // meaning in a link. The second row has buyer id 0 and a blank phone, so
                     // there is no one to reach.
                     return items(
                         {QJsonObject{{"book_id", 7},
                                      {"buyer_id", 21},
                                      {"title", "Oromay"},
                                      {"buyer_name", "Meron"},
                                      {"buyer_city", "Adama"},
                                      {"buyer_phone", " +251 911?x=1#2 "}},
                          QJsonObject{{"book_id", 8}, {"buyer_id", 0}, {"title", "Fikir"}, {"buyer_phone", "  "}}});
                 }}});
        InterestedBuyersPage *page = f.open<InterestedBuyersPage>(QStringLiteral("/books/buyers?book_id=7"));
        QTRY_COMPARE(page->tiles().size(), 2);
        // The book id from the route is passed on to the service.
        QCOMPARE(actionRequests(f, QStringLiteral("interested_buyers")).constFirst().queryValue("book_id"),
                 QStringLiteral("7"));
        QWidget *known = page->tiles().at(0);
        QWidget *anonymous = page->tiles().at(1);
        QVERIFY(known->findChild<QWidget *>(QStringLiteral("buyerCall")));
        QVERIFY(known->findChild<QWidget *>(QStringLiteral("buyerSms")));
        QVERIFY(known->findChild<QWidget *>(QStringLiteral("buyerChat")));
        // Without an id and a phone there is no way to call, text or chat, and the message button
        // stays but is disabled. The name falls back to "Buyer", and the city label is left out.
        QVERIFY(!anonymous->findChild<QWidget *>(QStringLiteral("buyerCall")));
        QVERIFY(!anonymous->findChild<QWidget *>(QStringLiteral("buyerSms")));
        QVERIFY(!anonymous->findChild<QWidget *>(QStringLiteral("buyerChat")));
        QVERIFY(!anonymous->findChild<QPushButton *>(QStringLiteral("buyerMessage"))->isEnabled());
        QCOMPARE(anonymous->findChild<QLabel *>(QStringLiteral("buyerName"))->text(), QStringLiteral("Buyer"));
        QVERIFY(!anonymous->findChild<QLabel *>(QStringLiteral("buyerCity")));
        saveSnapshot(f.app.get(), "interested_buyers");

        auto launcher = f.container->launcher;
        press(known->findChild<QWidget *>(QStringLiteral("buyerCall")));
        press(known->findChild<QWidget *>(QStringLiteral("buyerSms")));
        QCOMPARE(launcher->opened.size(), 2);
        // "+", "?", "=" and "#" are percent-encoded, so the "?" and "#" remain part of the number
        // and don't begin a query or a fragment. The outer spaces are gone and the inner one is
        // "%20".
        QCOMPARE(launcher->opened.at(0).toString(QUrl::FullyEncoded), QStringLiteral("tel:%2B251%20911%3Fx%3D1%232"));
        QCOMPARE(launcher->opened.at(1).toString(QUrl::FullyEncoded), QStringLiteral("sms:%2B251%20911%3Fx%3D1%232"));
        // The launcher now refuses, and the message names the kind of link that could not be
        // opened.
        launcher->accept = false;
        press(known->findChild<QWidget *>(QStringLiteral("buyerCall")));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not open tel"));

        // The book can be viewed even when the buyer is unknown; it needs only the book id.
        press(anonymous->findChild<QPushButton *>(QStringLiteral("buyerViewBook")));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/8"));
    }

    void aBuyersFailureOffersRetry()
    {
        BooksAppFixture f(true);
        // An empty table makes every action fail with a 400.
        answerSeller(f, {});
        InterestedBuyersPage *page = f.open<InterestedBuyersPage>(QStringLiteral("/books/buyers?book_id=abc"));
        QTRY_VERIFY(page->findChild<ErrorView *>());
        // "abc" is not a usable id, so the request leaves it out instead of passing it on.
        QVERIFY(!actionRequests(f, QStringLiteral("interested_buyers")).constFirst().hasQuery("book_id"));
        // The new answer must be in place before the retry button is pressed.
        answerSeller(f, {{QStringLiteral("interested_buyers"), [](const HttpRequest &) { return items({}); }}});
        press(page->findChild<ErrorView *>()->findChild<QPushButton *>());
        QTRY_VERIFY(page->findChild<EmptyView *>());
    }

    // ---- my interests

    void removingAnInterestDropsEveryEntryOfThatListing()
    {
        BooksAppFixture f(true);
        // Read at the moment of each request, so the same handler accepts the first removal and
        // refuses the second.
        bool refuse = false;
        answerSeller(f, {{QStringLiteral("interests"),
                          [](const HttpRequest &) {
                              // Listing 4 is there twice, so removing it has to take two entries
                              // away.
                              return items({QJsonObject{{"book_id", 4}, {"title", "Oromay"}, {"seller_name", "Hanna"}},
                                            QJsonObject{{"book_id", 4}, {"title", "Oromay (again)"}},
                                            QJsonObject{{"book_id", 5}, {"title", "Fikir"}}});
                          }},
                         {QStringLiteral("remove_interest"), [&refuse](const HttpRequest &) {
                              return refuse ? HttpReply::json({{"success", false}, {"message", "Try later"}})
                                            : HttpReply::json({{"success", true}});
                          }}});
        MyInterestsPage *page = f.open<MyInterestsPage>(QStringLiteral("/books/interests"));
        QTRY_VERIFY(page->grid() && page->grid()->count() == 3);
        QTRY_VERIFY(page->grid()->cardAt(0));
        press(page->grid()->cardAt(0)->actions());
        // From three entries to one: both rows of listing 4 go, not only the card that was
        // pressed.
        QTRY_COMPARE(page->grid()->count(), 1);
        // The service would still send all three rows, so the page must drop them itself, without
        // another load.
        QCOMPARE(actionCount(f, QStringLiteral("interests")), 1);

        refuse = true;
        // The grid has changed, so the card for listing 5 is awaited at index 0 before it is
        // pressed.
        QTRY_VERIFY(page->grid()->cardAt(0));
        press(page->grid()->cardAt(0)->actions());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Try later"));
        // A refused removal leaves the interest in the list.
        QCOMPARE(page->grid()->count(), 1);
    }

    void anInterestRowWithoutNamesKeepsItsSeparator()
    {
        BooksAppFixture f(true);
        answerSeller(f, {{QStringLiteral("interests"), [](const HttpRequest &) {
                              return items({QJsonObject{{"book_id", 4}, {"title", "Oromay"}}});
                          }}});
        f.app->resize(800, 800);
        MyInterestsPage *page = f.open<MyInterestsPage>(QStringLiteral("/books/interests"));
        QTRY_VERIFY(page->findChild<QLabel *>(QStringLiteral("sellerRowSecondLine")));
        // With both names missing the line is just the separator, spaces included, and not an
        // empty label.
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("sellerRowSecondLine"))->text(), QStringLiteral(" · "));
    }

    // The service sends these titles and names HTML-escaped; the lists show
    // them as the listing page does.
    void sellerListsShowEscapedTitlesDecoded_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown");
        QTest::newRow("my listings") << "/books/mine"
                                     << "my"
                                     << "War & Peace";
        QTest::newRow("my interests") << "/books/interests"
                                      << "interests"
                                      << "War & Peace";
        QTest::newRow("interested buyers") << "/books/buyers?book_id=4"
                                           << "interested_buyers"
                                           << "Book: War & Peace";
    }
    void sellerListsShowEscapedTitlesDecoded()
    {
        QFETCH(QString, location);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        BooksAppFixture f(true);
        answerSeller(f, {{action, [](const HttpRequest &) {
                              // One row carries the fields of all three pages, so the same reply
                              // serves whichever action the data row names.
                              return items({QJsonObject{{"book_id", 4},
                                                        {"buyer_id", 21},
                                                        {"title", "War &amp; Peace"},
                                                        {"author_name", "Tolstoy &amp; Maude"},
                                                        {"seller_name", "Abebe Books &amp; Co"},
                                                        {"buyer_name", "Sara &amp; Dawit"},
                                                        {"status", "available"}}});
                          }}});
        f.app->resize(800, 800);
        // The three pages have different types, so the route is opened through the router and the
        // labels are read from whatever page is current.
        f.router().go(location);
        QStringList texts;
        // The texts are collected anew on each try, because labels may be added or replaced as the
        // reply comes in. The last collection is used again below.
        QTRY_VERIFY([&] {
            texts.clear();
            for (const QLabel *label : f.router().currentPage()->findChildren<QLabel *>())
                texts.append(label->text());
            return texts.contains(shown);
        }());
        // Checks every label at once, so a name that is still escaped fails as well as a title.
        QVERIFY(!texts.join('|').contains("&amp;"));
    }

    // A short list leaves the room below its rows empty: the rows keep the
    // tile's own height on both pages.
    void fewRowsKeepTheTileHeight()
    {
        BooksAppFixture f(true);
        answerSeller(f, {{QStringLiteral("my"),
                          [](const HttpRequest &) { return items({listingRow(1, "Oromay", "available")}); }},
                         {QStringLiteral("interests"), [](const HttpRequest &) {
                              return items({QJsonObject{{"book_id", 4}, {"title", "Oromay"}},
                                            QJsonObject{{"book_id", 5}, {"title", "Fikir"}}});
                          }}});
        f.app->resize(800, 800);
        f.open<MyListingsPage>(QStringLiteral("/books/mine"));
        QWidget *listing = nullptr;
        // The search is repeated until the tile exists, and only then is its visibility asked.
        QTRY_VERIFY((listing = f.find(QStringLiteral("listingTile"))) && listing->isVisible());
        // The window is 800 high, so a single row stretched to fill the list would be well above
        // 130.
        QTRY_VERIFY(listing->height() < 130);
        f.open<MyInterestsPage>(QStringLiteral("/books/interests"));
        QWidget *interest = nullptr;
        QTRY_VERIFY((interest = f.find(QStringLiteral("interestTile"))) && interest->isVisible());
        QTRY_VERIFY(interest->height() < 130);
    }

    // ---- dashboard

    void theDashboardShowsCountsAndShortcuts()
    {
        BooksAppFixture f(true);
        answerSeller(
            f,
            {{QStringLiteral("dashboard"), [](const HttpRequest &) {
                  // One count comes as the string "3" and must read like the numbers, and the 0
                  // must be shown and not left blank.
                  return HttpReply::json(
                      {{"success", true},
                       {"counts",
                        QJsonObject{{"listings", 9}, {"available", 7}, {"interests", 0}, {"interested_buyers", "3"}}}});
              }}});
        DashboardPage *page = f.open<DashboardPage>(QStringLiteral("/dashboard"));
        QTRY_COMPARE(page->findChildren<QWidget *>(QStringLiteral("dashboardTile")).size(), 9);
        QStringList figures;
        // Each figure is looked up by name, so the order here is that of the loop and not of the
        // layout.
        for (const char *name : {"statListings", "statAvailable", "statInterests", "statBuyers"})
            figures << page->findChild<QWidget *>(QLatin1String(name))
                           ->findChild<QLabel *>(QStringLiteral("dashboardStatValue"))
                           ->text();
        QCOMPARE(figures, QStringList({"9", "7", "0", "3"}));
        saveSnapshot(f.app.get(), "dashboard");
        // The tile at index 3 leads to the interested buyers; the card inside the tile takes the
        // click.
        press(
            page->findChildren<QWidget *>(QStringLiteral("dashboardTile")).at(3)->findChild<QWidget *>("featureCard"));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/buyers"));
    }

    void aDashboardFailureHidesTheShortcutsUntilRetry()
    {
        BooksAppFixture f(true);
        // No answer for the dashboard makes its load fail.
        answerSeller(f, {});
        DashboardPage *page = f.open<DashboardPage>(QStringLiteral("/dashboard"));
        QTRY_VERIFY(page->findChild<ErrorView *>());
        QVERIFY(page->findChildren<QWidget *>(QStringLiteral("dashboardTile")).isEmpty());
        answerSeller(f, {{QStringLiteral("dashboard"), [](const HttpRequest &) {
                              // Empty counts are still a success, and that is enough for the
                              // shortcuts to appear.
                              return HttpReply::json({{"success", true}, {"counts", QJsonObject{}}});
                          }}});
        press(page->findChild<ErrorView *>()->findChild<QPushButton *>());
        QTRY_COMPARE(page->findChildren<QWidget *>(QStringLiteral("dashboardTile")).size(), 9);
    }

    void dashboardShortcutsSendAGuestToSignInFirst()
    {
        BooksAppFixture f(false);
        answerSeller(f, {{QStringLiteral("dashboard"), [](const HttpRequest &) {
                              return HttpReply::json({{"success", true}, {"counts", QJsonObject{}}});
                          }}});
        // The route is gated; a page left open after a sign-out still asks.
        f.open<QWidget>(QStringLiteral("/books/7"));
        // The page is made by hand and pushed over an open one, which goes around the check that
        // its route would make for a guest.
        auto *page = new DashboardPage;
        appPushPage(f.router().currentPage(), page);
        QTRY_COMPARE(page->findChildren<QWidget *>(QStringLiteral("dashboardTile")).size(), 9);
        press(
            page->findChildren<QWidget *>(QStringLiteral("dashboardTile")).at(0)->findChild<QWidget *>("featureCard"));
        // The first shortcut leads to the sell form. The guest gets the sign-in page instead, with
        // that form as the place to go on to.
        QTRY_COMPARE(f.router().location(), loginLocation(QStringLiteral("/books/sell")));
    }
};

KIRU_TEST_MAIN(TestSellerPages)
#include "tst_seller_pages.moc"
