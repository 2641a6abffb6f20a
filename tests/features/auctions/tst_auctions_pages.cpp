/*
 * Runs the auctions page and its bid dialog inside a started app whose tender address gives
 * replies set by the test, and checks two text builders directly. A test sets its replies first,
 * then starts the app and opens the page, because the page loads its list from that address.
 * Loading, filtering and dialogs finish later through the event loop, so the tests poll with the
 * QTRY macros before reading widgets. Slots ending in _data supply the rows for the slot of the
 * same name.
 */
#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/snack_bar.h"
#include "features/auctions/presentation/pages/auctions_page.h"
#include "features/auctions/presentation/widgets/auction_tile.h"
#include "features/auctions/presentation/widgets/bid_dialog.h"
#include "features/community/programme_pages.h"
#include "support/manual_view_clock.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kTenders = QStringLiteral("/api/tenders-api.php");

} // namespace

class TestAuctionsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around every test row, so each row gets a clock scope of its
    // own and none outlives its row.
    void init() { m_clock = std::make_unique<ManualClockScope>(); }
    void cleanup() { m_clock.reset(); }

    void auctionTexts_data()
    {
        QTest::addColumn<AuctionEntity>("auction");
        QTest::addColumn<QString>("prices");
        QTest::addColumn<QString>("bidders");
        // Both prices are 250, and the line still shows them separately. One participant gives "1
        // bidders", as the text has no singular form.
        AuctionEntity starting;
        starting.highestBid = 250;
        starting.startingPrice = 250;
        starting.status = QStringLiteral("active");
        starting.participantsCount = 1;
        QTest::newRow("starting price only") << starting << "Highest: 250 ETB · start 250 · active"
                                             << "1 bidders";
        // An empty auction keeps the frame of the line: a dash replaces the amount, the start part
        // drops out, and the separator stays with nothing after it, hence the trailing space.
        QTest::newRow("no prices") << AuctionEntity{} << "Highest: — ETB · "
                                   << "";
    }
    void auctionTexts()
    {
        QFETCH(AuctionEntity, auction);
        QFETCH(QString, prices);
        QFETCH(QString, bidders);
        QCOMPARE(auctionPriceLine(auction), prices);
        QCOMPARE(auctionBiddersText(auction), bidders);
    }

    void theAuctionsFilterOnThePage()
    {
        ProgrammesApp f(false);
        // The second tender has no highest_bid, so its starting price, sent as the text "250",
        // also appears as the highest. The first has no starting price, so its line has no start
        // part.
        f.service.reply(
            kTenders,
            {{"success", true},
             {"tenders",
              QJsonArray{
                  QJsonObject{{"tender_id", 1}, {"book_title", "Oromay"}, {"highest_bid", 1500}, {"status", "active"}},
                  QJsonObject{{"tender_id", 2},
                              {"book_title", "Kebra Nagast"},
                              {"starting_price", "250"},
                              {"status", "closed"},
                              {"user_highest_bid", 300}}}}});
        f.start(false);
        auto *page = f.open<AuctionsPage>(QStringLiteral("/auctions"));
        QTRY_COMPARE(texts(page, "auctionTitle"), (QStringList{"Oromay", "Kebra Nagast"}));
        // One label is expected for two tiles, because the first tender carries no
        // user_highest_bid.
        QCOMPARE(texts(page, "auctionYourBid"), QStringList{"Your bid: 300 ETB"});
        // Every button reads "Bid"; screen readers tell them apart by their
        // auctions, and hear the bids.
        QStringList bids;
        for (QPushButton *bid : page->findChildren<QPushButton *>("auctionBid")) {
            QCOMPARE(bid->text(), QStringLiteral("Bid"));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bid);
            bids << iface->text(QAccessible::Name) + QStringLiteral(": ") + iface->text(QAccessible::Description);
        }
        QCOMPARE(bids, (QStringList{"Bid on Oromay: Highest: 1500 ETB · active",
                                    "Bid on Kebra Nagast: Highest: 250 ETB · start 250 · closed"}));

        page->scaffold()->openFilterSheet();
        ModalBottomSheet *sheet = nullptr;
        // The search sits inside the macro so that it is repeated on each poll; the pointer is set
        // once the sheet exists.
        QTRY_VERIFY((sheet = f.app->findChild<ModalBottomSheet *>()) != nullptr);
        for (const char *name : {"filterMyBid", "filterEndsWithin", "filterStatus_pending", "filterMinPrice"})
            QVERIFY2(sheet->findChild<QWidget *>(name), name);
        // The wait ends when the app no longer has the sheet as a child, so the sheet pointer must
        // not be used after it.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!f.app->findChild<ModalBottomSheet *>());

        // From here the filter goes straight to the scaffold, not through the sheet's controls.
        // Kebra Nagast remains because it has the user's bid of 300.
        ListFilter filter;
        filter.hasMyBid = true;
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(texts(page, "auctionTitle"), QStringList{"Kebra Nagast"});
        // One result keeps the tile's own height; the room below stays empty.
        QWidget *tile = page->findChild<QWidget *>("auctionTile");
        QTRY_VERIFY(tile && tile->isVisible());
        // heightForWidth gives -1 for a widget whose height does not depend on its width; taking
        // the larger value then falls back to the size hint.
        QVERIFY(tile->height() <= std::max(tile->sizeHint().height(), tile->heightForWidth(tile->width())));
        // hasMyBid is still set, so both conditions apply: Oromay matches the query but has no bid
        // by the user, which leaves nothing.
        filter.query = QStringLiteral("oromay");
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::empty);
        QCOMPARE(qobject_cast<EmptyView *>(page->statusBody()->view())->message(),
                 QStringLiteral("No auctions match your filters"));
        // A fresh filter drops the earlier conditions, so both rows are sorted. Kebra Nagast
        // counts as 250 and comes before Oromay at 1500, the reverse of the reply's order.
        filter = ListFilter{};
        filter.sort = ListSortOption::priceLowHigh;
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(texts(page, "auctionTitle"), (QStringList{"Kebra Nagast", "Oromay"}));
    }

    void aBidGoesThroughTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        // An empty text means the dialog's own amount is left untouched; the two other rows must
        // be refused with the same message.
        QTest::newRow("the offered amount") << "" << true;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("zero") << "0" << false;
    }
    void aBidGoesThroughTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        ProgrammesApp f(true);
        // The list and the bid share one address, so the method decides which reply is given.
        f.service.on(kTenders, [](const HttpRequest &request) {
            if (request.method == "POST")
                return HttpReply::json({{"success", true}, {"bid_number", 42}});
            return HttpReply::json(
                {{"success", true},
                 {"tenders",
                  QJsonArray{QJsonObject{{"tender_id", 9}, {"book_title", "Oromay"}, {"highest_bid", 1500}}}}});
        });
        f.start(true);
        auto *page = f.open<AuctionsPage>(QStringLiteral("/auctions"));
        QPushButton *bid = nullptr;
        QTRY_VERIFY((bid = page->findChild<QPushButton *>("auctionBid")) != nullptr);
        QTest::mouseClick(bid, Qt::LeftButton);
        BidDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = qobject_cast<BidDialog *>(shownDialog("bidDialog"))) != nullptr);
        // The dialog offers 10 above the highest bid: 1500 becomes 1510.
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("1510"));
        saveSnapshot(dialog, "bid_dialog");
        if (!typed.isEmpty())
            dialog->amountField()->setText(typed);
        QTest::mouseClick(dialog->bidButton(), Qt::LeftButton);
        if (!sent) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->amountField()->shownError(), QStringLiteral("Enter an amount above 0"));
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            QTRY_VERIFY(!shownDialog("bidDialog"));
            // Counted after the dialog has closed, so it covers both the refused click on the bid
            // button and the cancel.
            QCOMPARE(postsTo(f.service, kTenders), 0);
            return;
        }
        // The number comes from the reply to the bid. Waiting for it also ensures that the request
        // read at index 1 below has been made.
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Bid 42"));
        // Index 0 is the page's first load and index 1 the bid. The amount must travel as a JSON
        // number although the field holds text.
        QCOMPARE(f.service.requestsTo(kTenders).at(1).json().value("bid_amount"), QJsonValue(1510.0));
        QTRY_COMPARE(f.service.requestsTo(kTenders).size(), 3); // list, bid, list again
    }

private:
    std::unique_ptr<ManualClockScope> m_clock;
};

// The moc include below is needed because a class with Q_OBJECT is declared in this .cpp file.
KIRU_TEST_MAIN(TestAuctionsPages)
#include "tst_auctions_pages.moc"
