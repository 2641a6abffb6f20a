/*
 * Runs the author shop, the new release page and its order block in a whole app against canned
 * answers. A test sets its answers on the fixture, opens a route, waits for the reply to show and
 * then checks widgets, recorded requests or the route. What depends on a reply is awaited with the
 * QTRY macros, while a request that must not come is given a short fixed wait. Answers have to be
 * set before the page that asks for them opens. Each test function builds its own fixture, so no
 * requests carry over from one data row to the next.
 */
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "author_storefront_fixture.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/catalog/catalog_listing_detail_page.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/kiru_app_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/author_books/presentation/pages/author_book_form_page.h"
#include "features/catalog/presentation/pages/new_released_detail_page.h"
#include "features/catalog/presentation/pages/shop_from_authors_page.h"
#include "features/catalog/presentation/widgets/new_release_order_block.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "support/snack_bar_drain.h"
#include "support/snapshot.h"
#include "support/test_main.h"

// Lets std::optional<double> serve as a column type, since QTest stores and fetches table values
// by meta type. The macro belongs outside any namespace.
Q_DECLARE_METATYPE(std::optional<double>)

using namespace kiru;
using namespace kiru::test;

namespace {

// Builds a release with a title, credit and price, on which the extra keys are laid. Inserting an
// existing key replaces its value, so {"price", 0} turns 250 into 0, and a null price stays in the
// item as null instead of being dropped.
QJsonObject releaseItem(QJsonObject extra = {})
{
    QJsonObject item{{"title", "Stars over Simien"}, {"author_credit", "Sample Reader"}, {"price", 250}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        item.insert(it.key(), it.value());
    return item;
}

// Fills the order form with valid delivery details (e-mail and
// instructions left empty).
void fillOrder(NewReleaseOrderBlock *block, const QString &phone = QStringLiteral("0911223344"))
{
    // The form may already hold the signed-in user's details, so each field named here is
    // overwritten. Emptying the e-mail makes what is sent depend on these lines and not on the
    // prefill.
    block->field(QStringLiteral("orderName"))->setText(QStringLiteral("Sample Reader"));
    block->field(QStringLiteral("orderPhone"))->setText(phone);
    block->field(QStringLiteral("orderEmail"))->setText(QString());
    block->field(QStringLiteral("orderCity"))->setText(QStringLiteral("Addis Ababa"));
    block->field(QStringLiteral("orderAddress"))->setText(QStringLiteral("Bole, house 12"));
}

// Opens a release and presses the button that shows its order form. Returns null when no order
// block turns up, so callers check the result before using it.
NewReleaseOrderBlock *openOrderForm(StorefrontFixture &f, const QString &location)
{
    auto *page = f.open<NewReleasedDetailPage>(location);
    NewReleaseOrderBlock *block = nullptr;
    // QTRY_VERIFY leaves its function with a plain return on failure, which a function returning a
    // pointer cannot contain, hence the lambda. The failure then ends only the lambda, so the null
    // check below is still needed. The condition asks for the block again on each try, because it
    // can appear after the page does.
    [&] { QTRY_VERIFY(page && (block = page->orderBlock()) != nullptr); }();
    if (!block)
        return nullptr;
    press(block->findChild<QPushButton *>(QStringLiteral("orderOpenForm")));
    return block;
}

const QString kConnectionsApi = QStringLiteral("/api/content-connections.php");

// Holds one section, posts, with one row, which is enough for the heading connectedHeading_posts
// that the tests wait for.
QJsonObject stackedHub()
{
    const QJsonArray posts{QJsonObject{{"post_id", 4}, {"title", "Signed copies"}, {"full_name", "Abe"}}};
    return {{"success", true}, {"sections", QJsonObject{{"posts", QJsonObject{{"items", posts}}}}}};
}

} // namespace

// The author storefront and a new release with its signed-copy order in the
// whole app.
class TestAuthorStorefrontPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theShopTellsNoRowsFromNoMatches_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("empty");
        QTest::newRow("no rows") << QJsonArray() << ""
                                 << "No books from verified authors yet";
        // "zzz" occurs in neither the title nor the author's name, so a loaded list of one row
        // becomes empty through the search alone.
        QTest::newRow("filtered out") << QJsonArray{QJsonObject{{"title", "Oromay"}, {"author_name", "Bealu"}}} << "zzz"
                                      << "No author books match your filters";
    }
    void theShopTellsNoRowsFromNoMatches()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(QString, search);
        QFETCH(QString, empty);
        StorefrontFixture f;
        f.rows(QStringLiteral("shop_from_authors"), rows);
        auto *page = f.open<ShopFromAuthorsPage>(QStringLiteral("/shop-from-authors"));
        CatalogAppListPage *market = page->marketplace();
        // The text is typed only once loading is over, so that the empty view is judged on the
        // rows and not on a list still on its way.
        QTRY_VERIFY(market->statusBody()->status() != BodyStatus::loading);
        market->scaffold()->searchBar()->field()->setText(search);
        QTRY_COMPARE(emptyText(market->statusBody()), empty);
        // Typing must not ask the server again: the search works on the rows already loaded, so
        // the first request stays the only one.
        QCOMPARE(f.requestsOf(QStringLiteral("shop_from_authors")).size(), 1);
    }

    // Only a row with a price has one to filter on: a free or unpriced author
    // book is never left out by a price range.
    void thePriceRangeReadsOnlyRealPrices_data()
    {
        QTest::addColumn<std::optional<double>>("minPrice");
        QTest::addColumn<std::optional<double>>("maxPrice");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("min 100") << std::optional<double>(100) << std::optional<double>()
                                 << QStringList{"Rain over Gondar", "Highland Recipes", "Coffee Roads"};
        QTest::newRow("max 100") << std::optional<double>() << std::optional<double>(100)
                                 << QStringList{"Rain over Gondar", "Highland Recipes", "Salt Caravans"};
        // Of the rows with a real price, 50 falls below 60 and drops out, while 150 lies inside
        // the range.
        QTest::newRow("60 to 200") << std::optional<double>(60) << std::optional<double>(200)
                                   << QStringList{"Rain over Gondar", "Highland Recipes", "Coffee Roads"};
    }
    void thePriceRangeReadsOnlyRealPrices()
    {
        QFETCH(std::optional<double>, minPrice);
        QFETCH(std::optional<double>, maxPrice);
        QFETCH(QStringList, shown);
        StorefrontFixture f;
        // The rows cover a price of 0, no price, a number and a number sent as text. "150" has to
        // be read as 150 for a maximum of 100 to remove it.
        f.rows(QStringLiteral("shop_from_authors"),
               {QJsonObject{{"title", "Rain over Gondar"}, {"price", 0}}, QJsonObject{{"title", "Highland Recipes"}},
                QJsonObject{{"title", "Salt Caravans"}, {"price", 50}},
                QJsonObject{{"title", "Coffee Roads"}, {"price", "150"}}});
        auto *page = f.open<ShopFromAuthorsPage>(QStringLiteral("/shop-from-authors"));
        CatalogAppListPage *market = page->marketplace();
        // All four rows must be there before the filter is set, which also shows that nothing is
        // left out without one.
        QTRY_COMPARE(market->visibleItems().size(), 4);
        // Starts from the filter in use and changes only the two prices, so its other settings
        // stay as they are.
        ListFilter filter = market->scaffold()->filter();
        filter.minPrice = minPrice;
        filter.maxPrice = maxPrice;
        market->scaffold()->setFilter(filter);
        // Evaluated again on each try of the comparison below, so it picks up the list after the
        // filter has taken effect.
        const auto titles = [market] {
            QStringList found;
            for (const CatalogItemEntity &row : market->visibleItems())
                found.append(row.raw.value("title").toString());
            return found;
        };
        QTRY_COMPARE(titles(), shown);
    }

    // A row's card price and its detail: no price shows "Author" and none
    // in the detail; a blank author name leaves out the fact and the button.
    void aShopRowAndItsDetail_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("cardPrice");
        QTest::addColumn<bool>("detailPrice");
        QTest::addColumn<bool>("authorFact");
        // The language stays in all the rows, so the facts always have something to show even when
        // the author is left out.
        const QJsonObject base{{"title", "Oromay"}, {"language", "Amharic"}};
        QJsonObject absent = base;
        absent.insert("author_name", "Bealu Girma");
        QJsonObject zero = absent;
        zero.insert("price", 0);
        QJsonObject negative = absent;
        negative.insert("price", -5);
        QJsonObject priced = absent;
        priced.insert("price", 420);
        priced.insert("book_id", "abc");
        // Copied from the priced row, so the two differ only in the author's name, here three
        // spaces.
        QJsonObject blankAuthor = priced;
        blankAuthor.insert("author_name", "   ");
        QTest::newRow("no price") << absent << "Author" << false << true;
        QTest::newRow("price 0") << zero << "Author" << false << true;
        QTest::newRow("negative price") << negative << "Author" << false << true;
        QTest::newRow("priced, bad book id") << priced << "ETB 420" << true << true;
        QTest::newRow("blank author") << blankAuthor << "ETB 420" << true << false;
    }
    void aShopRowAndItsDetail()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, cardPrice);
        QFETCH(bool, detailPrice);
        QFETCH(bool, authorFact);
        StorefrontFixture f;
        f.rows(QStringLiteral("shop_from_authors"), {row});
        auto *page = f.open<ShopFromAuthorsPage>(QStringLiteral("/shop-from-authors"));
        CatalogGridView *grid = nullptr;
        QTRY_VERIFY((grid = page->marketplace()->grid()) != nullptr);
        CatalogBookCard *card = nullptr;
        QTRY_VERIFY((card = grid->cardAt(0)) != nullptr && card->isVisible());
        // A card without any price text gives an empty string here, which fails against "Author"
        // as it should.
        QCOMPARE(card->data().price.value_or(QString()), cardPrice);
        // Both coordinates come from the width, so the point does not depend on the card's height:
        // a card 160 wide is pressed at (80, 80).
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
        CatalogListingDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = f.page<CatalogListingDetailPage>()) != nullptr);
        QCOMPARE(detail->appBar()->title(), QStringLiteral("Author book"));
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("detailPrice")) != nullptr, detailPrice);
        auto *browse = detail->findChild<QPushButton *>(QStringLiteral("shopBrowseListings"));
        QCOMPARE(browse != nullptr, authorFact);
        // Gathers the names of the facts by skipping the labels that hold values. If the facts
        // widget is missing the list stays empty, and the check for the language below fails.
        QStringList factNames;
        if (auto *facts = detail->findChild<QWidget *>(QStringLiteral("detailFacts"))) {
            for (QLabel *label : facts->findChildren<QLabel *>()) {
                if (label->objectName() != QLatin1String("detailFactValue"))
                    factNames.append(label->text());
            }
        }
        QCOMPARE(factNames.contains(QStringLiteral("Author")), authorFact);
        QVERIFY(factNames.contains(QStringLiteral("Language")));
        // Only rows with an author have this button. The name goes into the route percent-encoded,
        // so the space in "Bealu Girma" becomes %20.
        if (browse) {
            press(browse);
            QTRY_COMPARE(f.router().location(), QStringLiteral("/books?author=Bealu%20Girma"));
        }
    }

    void theRegistrationTabLeadsToTheAuthorTools()
    {
        StorefrontFixture f;
        // The list may be empty, as only the tabs matter here, but the action still needs an
        // answer: without one the fixture replies with a 400.
        f.rows(QStringLiteral("shop_from_authors"), {});
        auto *page = f.open<ShopFromAuthorsPage>(QStringLiteral("/shop-from-authors"));
        page->tabBar()->setCurrentIndex(1);
        QTRY_VERIFY(page->registrationTab()->isVisible());
        saveSnapshot(f.app.get(), "shop_registration_tab");
        press(page->registrationTab()->findChild<QPushButton *>(QStringLiteral("authorHubAddBook")));
        QTRY_VERIFY(f.page<AuthorBookFormPage>() != nullptr);
    }

    void aSignedOutReaderIsSentToSignIn()
    {
        StorefrontFixture f(false);
        f.release(releaseItem());
        auto *page = f.open<NewReleasedDetailPage>(QStringLiteral("/new-released/7"));
        NewReleaseOrderBlock *block = nullptr;
        QTRY_VERIFY((block = page->orderBlock()) != nullptr);
        // A guest does get an order block, but one that offers signing in instead of the form.
        QCOMPARE(block->mode(), NewReleaseOrderBlock::Mode::signIn);
        press(block->findChild<QPushButton *>(QStringLiteral("orderSignIn")));
        // The page's own location travels as the next parameter with its slashes encoded:
        // /new-released/7 becomes %2Fnew-released%2F7.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fnew-released%2F7"));
    }

    // The author opens their own release signed out, signs in from its
    // order block and comes back to the owner's view, loaded again.
    void signingInFromAReleaseShowsTheOwnersView()
    {
        StorefrontFixture f(false);
        // The answer is worked out for each request: the release belongs to the reader only when
        // an authorization header came along. The same address therefore gives the guest's view
        // first and the owner's view after signing in.
        f.answers.insert(QStringLiteral("new_released"), [](const HttpRequest &request) {
            const bool owner = !request.header("authorization").isEmpty();
            return HttpReply::json(
                {{"success", true}, {"item", releaseItem({{"is_owner", owner}, {"author_book_id", 1}})}});
        });
        f.service.reply(QStringLiteral("/api/login.php"), {{"success", true},
                                                           {"token", "tok-7"},
                                                           {"user", QJsonObject{{"user_id", 7},
                                                                                {"email", "reader@kirubooks.test"},
                                                                                {"full_name", "Sample Reader"},
                                                                                {"phone", "0911223344"},
                                                                                {"needs_profile", false}}}});
        auto *page = f.open<NewReleasedDetailPage>(QStringLiteral("/new-released/7"));
        NewReleaseOrderBlock *block = nullptr;
        QTRY_VERIFY((block = page->orderBlock()) != nullptr);
        press(block->findChild<QPushButton *>(QStringLiteral("orderSignIn")));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fnew-released%2F7"));
        // The event goes straight to the bloc, past the login form; the test is about the way back
        // to the release, not about typing.
        f.container->get<AuthBloc>()->add(
            AuthLoginSubmitted{QStringLiteral("reader@kirubooks.test"), QStringLiteral("secret")});
        QTRY_COMPARE(f.router().location(), QStringLiteral("/new-released/7"));
        // The page is looked up afresh, because the one opened before signing in need not be the
        // one on show now.
        NewReleasedDetailPage *again = nullptr;
        QTRY_VERIFY((again = f.page<NewReleasedDetailPage>()) != nullptr && again->isVisible());
        QTRY_VERIFY(again->findChild<QPushButton *>(QStringLiteral("newReleaseEdit")) != nullptr);
        // Owners cannot order their own release, so the block that led to the sign-in is gone.
        QCOMPARE(again->orderBlock(), nullptr);
        // One load as a guest and one after signing in; a count of 1 would mean that the guest's
        // answer was still in use.
        QCOMPARE(f.actionCount(QStringLiteral("new_released")), 2);
    }

    void aReleaseShowsItsPriceAndTheOwnersTools_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("price");
        QTest::addColumn<bool>("order");
        QTest::addColumn<bool>("edit");
        QTest::newRow("price 0") << QJsonObject{{"price", 0}} << false << true << false;
        // The price key is present with a null value, which overrides the default of 250.
        QTest::newRow("no price") << QJsonObject{{"price", QJsonValue()}} << false << true << false;
        QTest::newRow("priced") << QJsonObject{} << true << true << false;
        // Being the owner removes the order block, but editing also needs an author book to open,
        // so neither shows.
        QTest::newRow("owner without author book") << QJsonObject{{"is_owner", true}} << true << false << false;
        QTest::newRow("owner with author book")
            << QJsonObject{{"is_owner", true}, {"author_book_id", 1}} << true << false << true;
        // Only a JSON true makes an owner; the number 1 leaves the reader's view with its order
        // block.
        QTest::newRow("owner flag as 1 is no owner") << QJsonObject{{"is_owner", 1}} << true << true << false;
    }
    void aReleaseShowsItsPriceAndTheOwnersTools()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(bool, price);
        QFETCH(bool, order);
        QFETCH(bool, edit);
        StorefrontFixture f;
        f.release(releaseItem(extra));
        auto *page = f.open<NewReleasedDetailPage>(QStringLiteral("/new-released/7"));
        // Waiting for the content comes first, since a page still loading would also lack the
        // price, the block and the button, and the checks for their absence would pass too early.
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("newReleasePrice")) != nullptr, price);
        QCOMPARE(page->orderBlock() != nullptr, order);
        auto *editButton = page->findChild<QPushButton *>(QStringLiteral("newReleaseEdit"));
        QCOMPARE(editButton != nullptr, edit);
        if (editButton) {
            press(editButton);
            QTRY_VERIFY(f.page<AuthorBookFormPage>() != nullptr);
        }
    }

    void thePhoneNeedsNineDigits_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("error");
        // Digits are counted, not characters: "091-12 23 3" is eleven characters long but has 8
        // digits, one too few. "+251 911 223 344" has 12 and passes.
        QTest::newRow("8 digits with dashes and spaces") << "091-12 23 3"
                                                         << "Enter a valid phone number";
        QTest::newRow("9 digits") << "091122334"
                                  << "";
        QTest::newRow("plus and spaces") << "+251 911 223 344"
                                         << "";
        // Spaces alone count as no entry and get the message for a required field, not the one for
        // an invalid number.
        QTest::newRow("blank") << "  "
                               << "Phone number is required";
    }
    void thePhoneNeedsNineDigits()
    {
        QFETCH(QString, phone);
        QFETCH(QString, error);
        StorefrontFixture f;
        // No answer is set for placing the order, so an accepted form gets the fixture's 400. The
        // request is recorded all the same, and that is what this test reads.
        f.release(releaseItem());
        NewReleaseOrderBlock *block = openOrderForm(f, QStringLiteral("/new-released/7"));
        QVERIFY(block);
        QTRY_COMPARE(block->mode(), NewReleaseOrderBlock::Mode::form);
        // Prefilled from the signed-in user.
        QCOMPARE(block->field(QStringLiteral("orderName"))->text(), QStringLiteral("Sample Reader"));
        QCOMPARE(block->field(QStringLiteral("orderPhone"))->text(), QStringLiteral("0911223344"));
        // Replaces the valid prefilled number with the one from the table; the other fields are
        // valid, so only the phone can hold the form back.
        fillOrder(block, phone);
        press(block->submitBar()->button());
        QCOMPARE(block->field(QStringLiteral("orderPhone"))->shownError(), error);
        if (error.isEmpty()) {
            // The number goes out just as it was typed, with its plus sign and spaces; the digits
            // are picked out for the check alone.
            QTRY_COMPARE(f.requestsOf(QStringLiteral("place_new_release_order")).size(), 1);
            QCOMPARE(f.requestsOf(QStringLiteral("place_new_release_order")).first().json().value("delivery_phone"),
                     QJsonValue(phone));
        } else {
            QTest::qWait(50); // nothing to wait for: a refused form sends nothing
            QVERIFY(f.requestsOf(QStringLiteral("place_new_release_order")).isEmpty());
        }
    }

    void anOrderSendsFiveKeysClosesTheFormAndShowsTheBanner()
    {
        StorefrontFixture f;
        f.release(releaseItem());
        f.answers.insert(QStringLiteral("place_new_release_order"), [](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"order_id", 9001}});
        });
        NewReleaseOrderBlock *block = openOrderForm(f, QStringLiteral("/new-released/7"));
        QVERIFY(block);
        fillOrder(block);
        saveSnapshot(f.app.get(), "new_release_order_form");
        press(block->submitBar()->button());
        QTRY_COMPARE(block->mode(), NewReleaseOrderBlock::Mode::placed);
        const QJsonObject body = f.requestsOf(QStringLiteral("place_new_release_order")).first().json();
        QStringList keys = body.keys();
        // Sorted so that the comparison does not depend on the order of the keys.
        keys.sort();
        // The e-mail and instructions were left empty, and their keys are left out altogether
        // instead of being sent as empty texts.
        QCOMPARE(keys, (QStringList{"delivery_address", "delivery_city", "delivery_name", "delivery_phone",
                                    "new_released_id"}));
        // The item in the answer carries no id, so the 7 comes from the route.
        QCOMPARE(body.value("new_released_id").toInt(), 7);
        QCOMPARE(body.value("delivery_address").toString(), QStringLiteral("Bole, house 12"));
        QCOMPARE(drainSnackBars(f.app.get()), QStringList{"green: " + NewReleasedDetailBloc::orderPlacedMessage()});
        QVERIFY(block->findChild<QWidget *>(QStringLiteral("orderPlacedBanner"))->isVisible());
    }

    void twoEqualFailuresShowTwoSnackBarsAndKeepTheForm()
    {
        StorefrontFixture f;
        f.release(releaseItem());
        f.answers.insert(QStringLiteral("place_new_release_order"), [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "Orders are paused"}});
        });
        NewReleaseOrderBlock *block = openOrderForm(f, QStringLiteral("/new-released/7"));
        QVERIFY(block);
        fillOrder(block);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            press(block->submitBar()->button());
            // The count is awaited before the busy state: right after the press the bar could
            // still be idle, and the next check would pass before the request went out. Waiting
            // for the bar to be idle again then lets the second press through.
            QTRY_COMPARE(int(f.requestsOf(QStringLiteral("place_new_release_order")).size()), attempt);
            QTRY_VERIFY(!block->submitBar()->isBusy());
        }
        // Both texts are equal, yet each attempt must show its own snack bar; a failure that looks
        // like the one before may not be swallowed.
        QCOMPARE(drainSnackBars(f.app.get()), (QStringList{"red: Orders are paused", "red: Orders are paused"}));
        // The form stays open with its entries, so the reader can try again without typing the
        // address anew.
        QCOMPARE(block->mode(), NewReleaseOrderBlock::Mode::form);
        QCOMPARE(block->field(QStringLiteral("orderAddress"))->text(), QStringLiteral("Bole, house 12"));
    }

    // An author book's detail shows its related content stacked, by its
    // book_id when that is a number.
    void aShopDetailShowsItsBooksRelatedContent_data()
    {
        QTest::addColumn<QJsonValue>("bookId");
        QTest::addColumn<QString>("sourceId");
        QTest::newRow("number as text") << QJsonValue("12") << "12";
        QTest::newRow("number") << QJsonValue(205) << "205";
        QTest::newRow("a word") << QJsonValue("x") << "";
        // A null value stands for a row that has no book_id at all.
        QTest::newRow("absent") << QJsonValue() << "";
    }
    void aShopDetailShowsItsBooksRelatedContent()
    {
        QFETCH(QJsonValue, bookId);
        QFETCH(QString, sourceId);
        StorefrontFixture f;
        QJsonObject row{{"title", "Oromay"}, {"author_name", "Bealu Girma"}};
        // Leaves the key out for the null case instead of sending it as null.
        if (!bookId.isNull())
            row.insert("book_id", bookId);
        f.rows(QStringLiteral("shop_from_authors"), {row});
        f.service.reply(kConnectionsApi, stackedHub());
        auto *page = f.open<ShopFromAuthorsPage>(QStringLiteral("/shop-from-authors"));
        CatalogGridView *grid = nullptr;
        QTRY_VERIFY((grid = page->marketplace()->grid()) != nullptr);
        CatalogBookCard *card = nullptr;
        QTRY_VERIFY((card = grid->cardAt(0)) != nullptr && card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
        CatalogListingDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = f.page<CatalogListingDetailPage>()) != nullptr);
        auto *related = detail->findChild<ConnectedContentSection *>();
        QVERIFY(related);
        QCOMPARE(related->options().layout, ConnectedContentLayout::stacked);
        QCOMPARE(related->options().sourceType, std::optional<QString>(QStringLiteral("author_catalog")));
        // "12" and 205 both give a subject id; "x" and a missing book_id give none.
        QCOMPARE(related->options().subjectId.has_value(), !sourceId.isEmpty());
        // The section asks for content even without a subject id, so one request is expected in
        // all four rows.
        QTRY_COMPARE(f.service.requestCount(kConnectionsApi), 1);
        const HttpRequest asked = f.service.last(kConnectionsApi);
        QCOMPARE(asked.queryValue(QStringLiteral("source_type")), QStringLiteral("author_catalog"));
        QCOMPARE(asked.queryValue(QStringLiteral("source_id")), sourceId);
        // Without an id the parameter must be missing, not merely empty. The comparison of its
        // value above cannot tell the two apart.
        QCOMPARE(asked.hasQuery(QStringLiteral("source_id")), !sourceId.isEmpty());
        QTRY_VERIFY(related->findChild<QLabel *>(QStringLiteral("connectedHeading_posts")));
        // One row is enough for the picture; the others would save theirs under the same name.
        if (QTest::currentDataTag() == QByteArray("number as text"))
            saveSnapshot(f.app.get(), "shop_detail_related");
    }

    // A release shows its author book's related content stacked, only when
    // it names one; the owner without one sees none.
    void aReleaseShowsItsAuthorBooksRelatedContent_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("sourceId");
        QTest::newRow("reader, author book") << QJsonObject{{"author_book_id", 205}} << "205";
        // Unlike the shop's detail, which asks even without an id, a release that names no author
        // book has no section and sends no request.
        QTest::newRow("reader, none") << QJsonObject{} << "";
        QTest::newRow("owner, author book") << QJsonObject{{"is_owner", true}, {"author_book_id", 1}} << "1";
        QTest::newRow("owner, none") << QJsonObject{{"is_owner", true}} << "";
    }
    void aReleaseShowsItsAuthorBooksRelatedContent()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QString, sourceId);
        StorefrontFixture f;
        f.release(releaseItem(extra));
        f.service.reply(kConnectionsApi, stackedHub());
        auto *page = f.open<NewReleasedDetailPage>(QStringLiteral("/new-released/7"));
        // The section's absence means something only after the release has loaded.
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        auto *related = page->findChild<ConnectedContentSection *>();
        QCOMPARE(related != nullptr, !sourceId.isEmpty());
        if (!related) {
            // Processes events for a moment, so that a request sent late would still be counted.
            QTest::qWait(50); // nothing to wait for: no request may come
            QCOMPARE(f.service.requestCount(kConnectionsApi), 0);
            return;
        }
        QCOMPARE(related->options().layout, ConnectedContentLayout::stacked);
        QTRY_COMPARE(f.service.requestCount(kConnectionsApi), 1);
        const HttpRequest asked = f.service.last(kConnectionsApi);
        QCOMPARE(asked.queryValue(QStringLiteral("source_type")), QStringLiteral("author_catalog"));
        QCOMPARE(asked.queryValue(QStringLiteral("source_id")), sourceId);
        QTRY_VERIFY(related->findChild<QLabel *>(QStringLiteral("connectedHeading_posts")));
        if (QTest::currentDataTag() == QByteArray("reader, author book"))
            saveSnapshot(f.app.get(), "new_release_related");
    }
};

// The class is declared in a .cpp file, so the .moc include below has to stay: it brings in the
// meta-object code that Q_OBJECT needs and through which QTest finds the private slots.
KIRU_TEST_MAIN(TestAuthorStorefrontPages)
#include "tst_author_storefront_pages.moc"
