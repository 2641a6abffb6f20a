/*
 * Checks the bulk sellers feature on two levels. The text helpers are called directly on an entity
 * filled from a data table, and the page runs inside a whole app that gets a canned reply for one
 * list path. The page test is one sequence: the reply is registered before the app starts, the
 * rendered texts are compared, then sellers are opened and the resulting snack bars and route are
 * awaited. Its last press leaves the page, so checks that need the list belong before it.
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/snack_bar.h"
#include "features/bulk_sellers/presentation/pages/bulk_sellers_page.h"
#include "features/bulk_sellers/presentation/widgets/bulk_seller_card.h"
#include "features/community/presentation/states/community_lists_bloc.h"
#include "features/community/programme_pages.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kLists = QStringLiteral("/api/community-lists.php");

} // namespace

class TestBulkSellersPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sellerTexts_data()
    {
        QTest::addColumn<std::optional<double>>("min");
        QTest::addColumn<std::optional<double>>("max");
        QTest::addColumn<QString>("range");
        QTest::newRow("range") << std::optional(150.0) << std::optional(300.0) << "150 – 300 ETB";
        QTest::newRow("one price") << std::optional(150.0) << std::optional(150.0) << "From 150 ETB";
        // A maximum alone still gives a text, with thousands grouped and the fraction kept, while
        // a minimum alone in the next row gives an empty one.
        QTest::newRow("no minimum") << std::optional<double>() << std::optional(1300.5) << "From 1,300.5 ETB";
        QTest::newRow("no maximum") << std::optional(150.0) << std::optional<double>() << "";
    }
    void sellerTexts()
    {
        QFETCH(std::optional<double>, min);
        QFETCH(std::optional<double>, max);
        QFETCH(QString, range);
        CommunityListItemEntity seller;
        seller.minPrice = min;
        seller.maxPrice = max;
        QCOMPARE(bulkSellerPriceRange(seller), range);
        seller.bookCount = 1;
        // The count and its word come from separate helpers that must agree: 1 takes the singular,
        // and 1250 gives "1,250" with the plural.
        QCOMPARE(bulkSellerBookCount(seller) + " " + bulkSellerBookWord(seller), QStringLiteral("1 book"));
        seller.bookCount = 1250;
        QCOMPARE(bulkSellerBookCount(seller) + " " + bulkSellerBookWord(seller), QStringLiteral("1,250 books"));
    }

    void theSellersPage()
    {
        ProgrammesApp f(true);
        // The three rows are deliberately uneven: an id of 0 beside a user_id, a user_id with no
        // id or title, and a text id with an empty title. The totals hold sellers but no books.
        f.service.reply(
            kLists,
            {{"success", true},
             {"totals", QJsonObject{{"sellers", 1}}},
             {"items",
              QJsonArray{QJsonObject{{"id", 0}, {"user_id", 12}, {"title", "Zero"}, {"rank", 3}, {"book_count", 1250}},
                         QJsonObject{{"user_id", 12}, {"rank", 4}, {"book_count", 5}},
                         QJsonObject{{"title", ""}, {"id", "x"}}}}});
        f.start(true);
        auto *page = f.open<BulkSellersPage>(QStringLiteral("/bulk-sellers"));
        // Three cards are built but only two ranks show, because the third row has none.
        QTRY_COMPARE(visibleTexts(page, "bulkSellerRank"), (QStringList{"#3", "#4"}));
        // Singular because the reply's total says 1, although three rows came with it.
        QCOMPARE(visibleTexts(page, "bulkSellersSellersLabel"), QStringList{"SELLER"});
        // 1250 + 5 = 1,255; the third row has no book_count and adds nothing.
        QCOMPARE(visibleTexts(page, "bulkSellersBooksValue"), QStringList{"1,255"}); // summed without a total
        QCOMPARE(visibleTexts(page, "bulkSellersMessage"),
                 QStringList{"Sellers holding five or more books — good for libraries, schools and collectors."});
        const QList<TileButton *> cards = page->findChildren<TileButton *>("bulkSellerCard");
        QCOMPARE(cards.size(), 3);
        // Rank 3 still counts as a top rank and rank 4 no longer does.
        QVERIFY(cards.at(0)->property("topRank").toBool());
        QVERIFY(!cards.at(1)->property("topRank").toBool());
        saveSnapshot(page, "bulk_sellers");
        QTest::mouseClick(cards.at(0), Qt::LeftButton);
        // The id of 0 is not replaced by the row's user_id of 12, so no profile opens and the
        // message names the seller by title.
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not open profile for Zero"));
        // Called directly with the third row, whose id "x" is no number and whose title is empty,
        // so the message has no name in it.
        page->openSeller(page->bloc().state().items.at(2));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Seller profile unavailable"));
        // With no id in the row, user_id 12 is used for the route.
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/users/12"));
    }
};

KIRU_TEST_MAIN(TestBulkSellersPages)
#include "tst_bulk_sellers_pages.moc"
