#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "catalog_app_fixture.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/catalog/catalog_listing_detail_page.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/author_books/presentation/pages/author_book_form_page.h"
#include "features/catalog/presentation/pages/author_detail_page.h"
#include "features/catalog/presentation/pages/authors_page.h"
#include "features/catalog/presentation/pages/new_released_detail_page.h"
#include "features/catalog/presentation/pages/shop_from_authors_page.h"
#include "features/catalog/presentation/widgets/new_release_order_block.h"
#include "support/manual_view_clock.h"
#include "support/snack_bar_drain.h"
#include "support/snapshot.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The catalogue's app fixture with the release and the requests of an action.
struct StorefrontFixture : CatalogAppFixture {
    using CatalogAppFixture::CatalogAppFixture;

    void release(const QJsonObject &item)
    {
        answers.insert(QStringLiteral("new_released"), [item](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"item", item}});
        });
    }

    QList<HttpRequest> requestsOf(const QString &action) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest &request : service.requests()) {
            if (request.queryValue(QStringLiteral("action")) == action)
                found.append(request);
        }
        return found;
    }

    // The search texts the directory asked for, in order ("" for none).
    QStringList searches() const
    {
        QStringList texts;
        for (const HttpRequest &request : requestsOf(QStringLiteral("authors")))
            texts.append(request.queryValue(QStringLiteral("search")));
        return texts;
    }
};

QJsonObject author(int id, const QString &name, int count, QJsonObject extra = {})
{
    QJsonObject row{{"author_id", id}, {"name", name}, {"book_count", count}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

QString emptyText(StatusBody *body)
{
    if (body->status() != BodyStatus::empty)
        return QStringLiteral("<not empty>");
    auto *empty = qobject_cast<EmptyView *>(body->view());
    return empty ? empty->message() : QStringLiteral("<no empty view>");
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

void press(QWidget *button)
{
    QTRY_VERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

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
    block->field(QStringLiteral("orderName"))->setText(QStringLiteral("Sample Reader"));
    block->field(QStringLiteral("orderPhone"))->setText(phone);
    block->field(QStringLiteral("orderEmail"))->setText(QString());
    block->field(QStringLiteral("orderCity"))->setText(QStringLiteral("Addis Ababa"));
    block->field(QStringLiteral("orderAddress"))->setText(QStringLiteral("Bole, house 12"));
}

NewReleaseOrderBlock *openOrderForm(StorefrontFixture &f, const QString &location)
{
    auto *page = f.open<NewReleasedDetailPage>(location);
    NewReleaseOrderBlock *block = nullptr;
    [&] { QTRY_VERIFY(page && (block = page->orderBlock()) != nullptr); }();
    if (!block)
        return nullptr;
    press(block->findChild<QPushButton *>(QStringLiteral("orderOpenForm")));
    return block;
}

} // namespace

class TestAuthorStorefrontPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ViewClock::install(nullptr); }

    // The directory asks the server after a pause in typing; the steps are
    // "type:<keys>", "wait:<ms>" (the search clock moves on), "enter" and
    // "clear".
    void directorySearchesAfterAPause_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("searches"); // after the first load's ""
        QTest::newRow("a, pause, b") << QStringList{"type:a", "wait:300", "type:b", "wait:300"}
                                     << QStringList{"a", "ab"};
        QTest::newRow("fast keys") << QStringList{"type:a", "wait:100", "type:b", "wait:279", "wait:1"}
                                   << QStringList{"ab"};
        QTest::newRow("enter at once") << QStringList{"type:ab", "enter", "wait:600"} << QStringList{"ab"};
        QTest::newRow("spaces only load everything") << QStringList{"type:   ", "wait:300"} << QStringList{""};
        QTest::newRow("clear reloads everything")
            << QStringList{"type:ab", "enter", "clear", "wait:600"} << QStringList{"ab", ""};
    }
    void directorySearchesAfterAPause()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, searches);
        const auto clock = ManualViewClock::install();
        StorefrontFixture f;
        f.rows(QStringLiteral("authors"), {author(1, QStringLiteral("Haddis Alemayehu"), 2)});
        auto *page = f.open<AuthorsPage>(QStringLiteral("/authors"));
        QVERIFY(page);
        QTRY_COMPARE(f.searches(), QStringList{QString()});
        for (const QString &step : steps) {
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
        QTRY_COMPARE(f.searches().size(), expected.size());
        QCOMPARE(f.searches(), expected);
        QCOMPARE(page->clearAction()->isVisible(), !searches.last().isEmpty());
    }

    void aSlowAnswerForAnOlderSearchIsDropped()
    {
        StorefrontFixture f;
        f.answers.insert(QStringLiteral("authors"), [](const HttpRequest &request) {
            const QString search = request.queryValue(QStringLiteral("search"));
            HttpReply reply = HttpReply::json(
                {{"success", true}, {"items", QJsonArray{author(1, QStringLiteral("Found ") + search, 1)}}});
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
        QTest::newRow("list") << false
                              << QStringList{"1 listing available", "0 listings available", "2 listings available"};
        QTest::newRow("grid") << true << QStringList{"1 book", "0 books", "2 books"};
    }
    void directoryCountsAndInitialsInBothLayouts()
    {
        QFETCH(bool, grid);
        QFETCH(QStringList, counts);
        StorefrontFixture f;
        f.rows(QStringLiteral("authors"),
               {author(1, QStringLiteral(" bealu Girma"), 1), author(2, QStringLiteral("   "), 0),
                author(3, QStringLiteral("ሀዲስ ዓለማየሁ"), 2)});
        auto *page = f.open<AuthorsPage>(QStringLiteral("/authors"));
        QTRY_COMPARE(page->authorTiles().size(), 3);
        QCOMPARE(page->layoutToggle()->accessibleName(), QStringLiteral("Grid view"));
        if (grid) {
            press(page->layoutToggle());
            QTRY_VERIFY(page->showsGrid());
            QCOMPARE(page->layoutToggle()->accessibleName(), QStringLiteral("List view"));
        }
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
        QTest::newRow("id 0, a name") << 0 << "Haddis & Sons Ltd"
                                      << "/books?author=Haddis%20%26%20Sons%20Ltd";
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
    }

    void anAuthorPageShowsAboutOnlyWhenWritten_data()
    {
        QTest::addColumn<QJsonValue>("about");
        QTest::addColumn<bool>("heading");
        QTest::newRow("written") << QJsonValue("Poet and playwright.") << true;
        QTest::newRow("blank") << QJsonValue("   ") << false;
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
        f.answers.insert(QStringLiteral("authors"), [](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"author", QJsonObject{{"name", "Adam Reta"}}}});
        });
        press(error->findChild<QPushButton *>());
        QTRY_COMPARE(page->appBar()->title(), QStringLiteral("Adam Reta"));
        QStringList asked;
        for (const HttpRequest &request : f.requestsOf(QStringLiteral("authors")))
            asked.append(request.queryValue(QStringLiteral("author_id")));
        asked.removeAll(QString()); // the directory beneath
        QCOMPARE(asked, (QStringList{"8", "8"}));
    }

    void theShopTellsNoRowsFromNoMatches_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("empty");
        QTest::newRow("no rows") << QJsonArray() << ""
                                 << "No books from verified authors yet";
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
        QTRY_VERIFY(market->statusBody()->status() != BodyStatus::loading);
        market->scaffold()->searchBar()->field()->setText(search);
        QTRY_COMPARE(emptyText(market->statusBody()), empty);
        QCOMPARE(f.requestsOf(QStringLiteral("shop_from_authors")).size(), 1);
    }

    // A row's card price and its detail: no price shows "Author" and none
    // in the detail; a blank author name leaves out the fact and the button.
    void aShopRowAndItsDetail_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("cardPrice");
        QTest::addColumn<bool>("detailPrice");
        QTest::addColumn<bool>("authorFact");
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
        QCOMPARE(card->data().price.value_or(QString()), cardPrice);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->width() / 2));
        CatalogListingDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = f.page<CatalogListingDetailPage>()) != nullptr);
        QCOMPARE(detail->appBar()->title(), QStringLiteral("Author book"));
        QCOMPARE(detail->findChild<QLabel *>(QStringLiteral("detailPrice")) != nullptr, detailPrice);
        auto *browse = detail->findChild<QPushButton *>(QStringLiteral("shopBrowseListings"));
        QCOMPARE(browse != nullptr, authorFact);
        QStringList factNames;
        if (auto *facts = detail->findChild<QWidget *>(QStringLiteral("detailFacts"))) {
            for (QLabel *label : facts->findChildren<QLabel *>()) {
                if (label->objectName() != QLatin1String("detailFactValue"))
                    factNames.append(label->text());
            }
        }
        QCOMPARE(factNames.contains(QStringLiteral("Author")), authorFact);
        QVERIFY(factNames.contains(QStringLiteral("Language")));
        if (browse) {
            press(browse);
            QTRY_COMPARE(f.router().location(), QStringLiteral("/books?author=Bealu%20Girma"));
        }
    }

    void theRegistrationTabLeadsToTheAuthorTools()
    {
        StorefrontFixture f;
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
        QCOMPARE(block->mode(), NewReleaseOrderBlock::Mode::signIn);
        press(block->findChild<QPushButton *>(QStringLiteral("orderSignIn")));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fnew-released%2F7"));
    }

    void aReleaseShowsItsPriceAndTheOwnersTools_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("price");
        QTest::addColumn<bool>("order");
        QTest::addColumn<bool>("edit");
        QTest::newRow("price 0") << QJsonObject{{"price", 0}} << false << true << false;
        QTest::newRow("no price") << QJsonObject{{"price", QJsonValue()}} << false << true << false;
        QTest::newRow("priced") << QJsonObject{} << true << true << false;
        QTest::newRow("owner without author book") << QJsonObject{{"is_owner", true}} << true << false << false;
        QTest::newRow("owner with author book")
            << QJsonObject{{"is_owner", true}, {"author_book_id", 1}} << true << false << true;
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
        QTest::newRow("8 digits with dashes and spaces") << "091-12 23 3"
                                                         << "Enter a valid phone number";
        QTest::newRow("9 digits") << "091122334"
                                  << "";
        QTest::newRow("plus and spaces") << "+251 911 223 344"
                                         << "";
        QTest::newRow("blank") << "  "
                               << "Phone number is required";
    }
    void thePhoneNeedsNineDigits()
    {
        QFETCH(QString, phone);
        QFETCH(QString, error);
        StorefrontFixture f;
        f.release(releaseItem());
        NewReleaseOrderBlock *block = openOrderForm(f, QStringLiteral("/new-released/7"));
        QVERIFY(block);
        QTRY_COMPARE(block->mode(), NewReleaseOrderBlock::Mode::form);
        // Prefilled from the signed-in user.
        QCOMPARE(block->field(QStringLiteral("orderName"))->text(), QStringLiteral("Sample Reader"));
        QCOMPARE(block->field(QStringLiteral("orderPhone"))->text(), QStringLiteral("0911223344"));
        fillOrder(block, phone);
        press(block->submitBar()->button());
        QCOMPARE(block->field(QStringLiteral("orderPhone"))->shownError(), error);
        if (error.isEmpty()) {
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
        keys.sort();
        QCOMPARE(keys, (QStringList{"delivery_address", "delivery_city", "delivery_name", "delivery_phone",
                                    "new_released_id"}));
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
            QTRY_COMPARE(int(f.requestsOf(QStringLiteral("place_new_release_order")).size()), attempt);
            QTRY_VERIFY(!block->submitBar()->isBusy());
        }
        QCOMPARE(drainSnackBars(f.app.get()), (QStringList{"red: Orders are paused", "red: Orders are paused"}));
        QCOMPARE(block->mode(), NewReleaseOrderBlock::Mode::form);
        QCOMPARE(block->field(QStringLiteral("orderAddress"))->text(), QStringLiteral("Bole, house 12"));
    }
};

QTEST_MAIN(TestAuthorStorefrontPages)
#include "tst_author_storefront_pages.moc"
