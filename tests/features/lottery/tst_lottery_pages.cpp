/*
 * Drives the lottery list and detail pages against a fake web service, checking what they show and
 * which requests they send. The fake's handler remembers a booking, so one click can be followed
 * from the button through the POST and the snack bar to the reloaded list. Page tests keep one
 * order: build the app, install the replies, start it, open the page, then wait with the QTRY
 * macros, because replies arrive through the event loop. Opening the list page accounts for two
 * requests, so a booking is the third, at index 2.
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/snack_bar.h"
#include "features/community/programme_pages.h"
#include "features/lottery/presentation/pages/lottery_detail_page.h"
#include "features/lottery/presentation/pages/lottery_page.h"
#include "features/lottery/presentation/states/lottery_bloc.h"
#include "features/lottery/presentation/widgets/lottery_draw_tile.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kLottery = QStringLiteral("/api/lottery-api.php");

LotteryDrawEntity draw(int id, const QString &name, const QString &status, const QString &created = QString())
{
    LotteryDrawEntity entity;
    entity.drawId = id;
    entity.drawName = name;
    entity.status = status;
    // Without a date, createdAt keeps the entity's own default instead of becoming an empty
    // string.
    if (!created.isEmpty())
        entity.createdAt = created;
    return entity;
}

QStringList namesOf(const QList<LotteryDrawEntity> &draws)
{
    QStringList names;
    for (const LotteryDrawEntity &entity : draws)
        names << entity.drawName;
    return names;
}

// The prize title is derived from the name, so "One" gives "One prize".
QJsonObject drawJson(int id, const QString &name, const QString &status, const QJsonObject &extra = {})
{
    QJsonObject json{{"draw_id", id}, {"draw_name", name}, {"prize_title", name + " prize"}, {"status", status}};
    // The extras go in after the base keys, and inserting an existing key replaces its value, so a
    // caller can override a default as well as add keys such as user_ticket_id.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// The lottery on the fake service: three draws (one the user holds a ticket
// for), the tickets refused for want of sign-in when `refuseTickets` (a 200
// reply: a 401 would sign the user out), bookings after `delayMs`.
void serveLottery(FakeWebService &service, bool refuseTickets = false, int delayMs = 0)
{
    // The handler is stored in the service and runs after this function has returned, so the flag
    // lives on the heap. Capturing the pointer by copy also lets a non-mutable lambda change the
    // value it points to.
    auto booked = std::make_shared<bool>(false);
    service.on(kLottery, [=](const HttpRequest &request) {
        // A POST counts as a booking whatever draw it names. The flag flips when the request is
        // handled, not when the delayed reply goes out.
        if (request.method == "POST") {
            *booked = true;
            HttpReply reply = HttpReply::json({{"success", true}, {"ticket_number", 1042}});
            reply.delayMs = delayMs;
            return reply;
        }
        if (request.queryValue("action") == QLatin1String("my_tickets")) {
            if (refuseTickets)
                return HttpReply::json({{"success", false}, {"message", "Please login again"}});
            return HttpReply::json({{"success", true}, {"tickets", QJsonArray{}}});
        }
        // Draw 1 is rebuilt for each request, so a load after the POST carries a ticket. Its
        // number, "1042", matches the ticket_number of the POST reply, so the snack bar and the
        // tile agree.
        QJsonObject open = drawJson(1, "Open A", "active", {{"created_at", "2025-01-01"}});
        if (*booked) {
            open.insert("user_ticket_id", 42);
            open.insert("user_ticket_number", "1042");
        }
        // The order sent (3, 1, 2) differs from the order shown: Open B from February, Open A from
        // January, then Soon. A page that kept the service's order would fail the name checks.
        return HttpReply::json({{"success", true},
                                {"draws", QJsonArray{drawJson(3, "Soon", "upcoming"), open,
                                                     drawJson(2, "Open B", "active",
                                                              {{"created_at", "2025-02-01"},
                                                               {"user_ticket_id", 7},
                                                               {"user_ticket_number", "0099"}})}}});
    });
}

using Part = LotteryDrawTile::Part;

// What the draw tiles shown read for a part, in the list's order.
QStringList drawTexts(QWidget *page, Part part)
{
    // Hidden tiles and empty parts are skipped, so the result can be shorter than the list of
    // tiles: three draws with one held ticket give a single yourTicket text.
    QStringList found;
    for (const LotteryDrawTile *tile : page->findChildren<LotteryDrawTile *>()) {
        if (tile->isVisibleTo(page) && !tile->shownText(part).isEmpty())
            found << tile->shownText(part);
    }
    return found;
}

// The empty view of the draws tab (the tickets tab has its own).
EmptyView *drawsEmptyView(QWidget *page)
{
    QWidget *list = page->findChild<QWidget *>(QStringLiteral("lotteryDrawsList"));
    // Null until the list exists and holds an empty view, so callers wait for a non-null result
    // before they read its message.
    return list ? list->findChild<EmptyView *>() : nullptr;
}

} // namespace

// Each test builds its own objects and shares no members with the others, so a slot can run alone
// or in another order.
class TestLotteryPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before visibleDraws, which then runs once for each row and fetches the
    // columns by name.
    void visibleDraws_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("criteria");
        // An empty filter keeps all five draws and shows the sorting alone. Status outranks date:
        // Closed has the newest date of all (June 2026) yet follows Soon, which has none. Within
        // the open draws, March comes before January.
        ListFilter none;
        QTest::newRow("open, upcoming, the rest; newest first")
            << none << QStringList{"Open new", "Open old", "Soon", "Closed", "Done"} << 0;
        ListFilter author;
        // The blanks and capitals must not matter: the query finds the author Zadie Smith on Open
        // old and the winner Abel Smith on Done. A text query adds nothing to activeCount, hence
        // the 0.
        author.query = QStringLiteral("  SMITH ");
        QTest::newRow("author or winner name") << author << QStringList{"Open old", "Done"} << 0;
        ListFilter drawn;
        drawn.status = QStringLiteral("drawn");
        QTest::newRow("drawn covers completed") << drawn << QStringList{"Done"} << 1;
        ListFilter ticket;
        ticket.hasTicket = true;
        QTest::newRow("ticket toggle is one criterion") << ticket << QStringList{"Open new"} << 1;
    }
    void visibleDraws()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QStringList, names);
        QFETCH(int, criteria);
        // "Active" and " COMPLETED " below check that statuses are compared without regard to case
        // or surrounding blanks.
        LotteryDrawEntity old = draw(1, "Open old", "active", "2025-01-01");
        old.authorName = QStringLiteral("Zadie Smith");
        LotteryDrawEntity fresh = draw(2, "Open new", "Active", "2025-03-01");
        fresh.userTicketId = 5;
        LotteryDrawEntity done = draw(3, "Done", " COMPLETED ", "2026-01-01");
        done.winnerName = QStringLiteral("Abel Smith");
        // The finished draws come first here and the newest open one last, so a result left in
        // input order cannot pass the first row.
        const QList<LotteryDrawEntity> draws{draw(4, "Closed", "closed", "2026-06-01"), done,
                                             draw(5, "Soon", "upcoming"), old, fresh};
        QCOMPARE(namesOf(visibleLotteryDraws(draws, filter)), names);
        QCOMPARE(filter.activeCount(), criteria);
    }

    void theDrawsAndABooking()
    {
        ProgrammesApp f(true);
        // The 400 ms delay holds the booking in flight long enough for the loading state and the
        // disabled button to be seen.
        serveLottery(f.service, false, 400);
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_COMPARE(drawTexts(page, Part::name), (QStringList{"Open B", "Open A", "Soon"}));
        QCOMPARE(drawTexts(page, Part::yourTicket), QStringList{"Your ticket: 0099"});
        QCOMPARE(drawTexts(page, Part::status), (QStringList{"Free entry", "Free entry", "Opening soon"}));
        const QList<QPushButton *> buttons = page->findChildren<QPushButton *>("lotteryDrawBook");
        QCOMPARE(buttons.size(), 1); // the held ticket and the upcoming draw offer none
        saveSnapshot(page, "lottery_draws");

        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        QTRY_VERIFY(page->bloc().state().isActionLoading);
        // This pointer was taken before the click, so the tile and its button have to stay alive
        // while the booking is pending.
        QVERIFY(!buttons.first()->isEnabled());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Ticket 1042"));
        // Open A is second in display order, so its new ticket text comes after the one already
        // held for Open B.
        QTRY_COMPARE(drawTexts(page, Part::yourTicket), (QStringList{"Your ticket: 0099", "Your ticket: 1042"}));
        QVERIFY(page->findChildren<QPushButton *>("lotteryDrawBook").isEmpty());
    }

    // The tile is one widget with the button inside it: a click on its
    // texts opens the draw, a click on the button books, Tab goes from the
    // tile to its button and Enter on the tile opens the draw.
    void aTileOpensItsDrawAndItsButtonBooks()
    {
        ProgrammesApp f(true);
        serveLottery(f.service);
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_COMPARE(drawTexts(page, Part::name).size(), 3);
        // Index 1 is expected to be the bookable draw between Open B and Soon; the next check
        // confirms that before the rest of the test relies on it.
        LotteryDrawTile *tile = page->findChildren<LotteryDrawTile *>().at(1);
        QCOMPARE(tile->shownText(Part::name), QStringLiteral("Open A"));
        QCOMPARE(tile->accessibleName(), QStringLiteral("Open A"));
        QVERIFY(tile->bookButton() && tile->bookButton()->isVisible());

        // A point 20 pixels from the top falls on the texts, clear of the button beneath them.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 20));
        LotteryDetailPage *detail = nullptr;
        // The page is looked up again on each retry, because it appears only once navigation has
        // run. The assignment also leaves the pointer set for the steps that follow.
        QTRY_VERIFY((detail = f.page<LotteryDetailPage>()) != nullptr && detail->isVisible());
        QCOMPARE(f.service.requestCount(kLottery), 2); // nothing booked
        f.router().pop();
        QTRY_COMPARE(f.page<LotteryPage>(), page);

        tile->setFocus(Qt::TabFocusReason);
        // The key goes to whichever widget really holds the focus, so the check covers the focus
        // chain from where the user would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tile->bookButton());
        QTest::keyClick(tile->bookButton(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), tile);
        QTest::keyClick(tile, Qt::Key_Return);
        QTRY_VERIFY((detail = f.page<LotteryDetailPage>()) != nullptr && detail->isVisible());
        f.router().pop();
        QTRY_COMPARE(f.page<LotteryPage>(), page);

        QTest::mouseClick(tile->bookButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Ticket 1042"));
        // Indices 0 and 1 are the loads made on opening, so index 2 is the booking. The id must
        // travel as a JSON number, since the text "1" would not equal QJsonValue(1).
        QCOMPARE(f.service.requestsTo(kLottery).at(2).json().value("draw_id"), QJsonValue(1));
        QVERIFY(f.page<LotteryPage>() == page); // the booking opened no draw
    }

    // The texts wrap at the tile's width: a narrower tile is taller, its
    // button stays under its texts and inside the card, and the list gives
    // each tile the height its texts need at its width.
    void aTileIsAsTallAsItsTextsAtItsWidth()
    {
        LotteryDrawEntity entity = draw(1, "A draw with a name long enough to wrap", "active");
        entity.prizeTitle = QStringLiteral("A prize whose title takes more than one line in a narrow tile");
        entity.endDate = QStringLiteral("2026-12-30 18:00:00");
        entity.totalTickets = 4;
        LotteryDrawTile tile(entity, false);
        const int wide = tile.heightForWidth(800);
        const int narrow = tile.heightForWidth(300);
        QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 at 300, %2 at 800").arg(narrow).arg(wide)));
        // Measuring at 300 in between must not change the answer for 800, so heightForWidth may
        // not depend on the width it was last asked about.
        QCOMPARE(tile.heightForWidth(800), wide);
        for (const int width : {800, 300}) {
            tile.resize(width, tile.heightForWidth(width));
            tile.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tile));
            const QRect button = tile.bookButton()->geometry();
            // QRect::right() is the last column inside the rectangle. At width 800 it must be 785,
            // which leaves columns 786 to 799, a margin of 14 pixels.
            QCOMPARE(button.right(), width - 15);
            QVERIFY(button.bottom() <= tile.height() - 14);
            QCOMPARE(tile.height(), width == 800 ? wide : narrow);
        }

        ScrollColumn list = makeScrollColumn(QMargins(0, 8, 0, 16), 820);
        // The factory runs once for each index and captures the entity by reference, so the entity
        // has to outlive the column.
        lotteryDrawColumn(list, 2, [&entity](int) { return new LotteryDrawTile(entity, false); });
        list.scroll->resize(360, 900);
        list.scroll->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.scroll));
        const QList<LotteryDrawTile *> tiles = list.scroll->findChildren<LotteryDrawTile *>();
        QCOMPARE(tiles.size(), 2);
        for (LotteryDrawTile *shown : tiles)
            QTRY_COMPARE(shown->height(), shown->heightForWidth(shown->width()));
        // QRect::bottom() is the last row inside the tile, so 1 is added before the gap of 12. A
        // tile at y 8 with height 100 ends at row 107, and the next one starts at 120.
        QCOMPARE(tiles.at(1)->y(), tiles.at(0)->geometry().bottom() + 1 + 12);
        delete list.scroll;
    }

    // A booking blocks the buttons of the other draws too, and a refusal shows the service's
    // message without reloading the list.
    void everyBookingButtonWaitsForTheBooking()
    {
        ProgrammesApp f(true);
        f.service.on(kLottery, [](const HttpRequest &request) {
            if (request.method == "POST") {
                HttpReply reply = HttpReply::json({{"success", false}, {"message", "Draw is full"}});
                reply.delayMs = 300;
                return reply;
            }
            // The draws are sent under "items" here instead of "draws", so this test also depends
            // on the page accepting that key.
            return HttpReply::json(
                {{"success", true}, {"items", QJsonArray{drawJson(1, "One", "active"), drawJson(2, "Two", "active")}}});
        });
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QList<QPushButton *> buttons;
        // The buttons are fetched anew on each retry, and the last fetch stays in the list for the
        // clicks below.
        QTRY_COMPARE((buttons = page->findChildren<QPushButton *>("lotteryDrawBook")).size(), 2);
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QTRY_VERIFY(!buttons.at(0)->isEnabled());
        QVERIFY(!buttons.at(1)->isEnabled());
        // A detail page opened meanwhile shows the booking as it was.
        page->openDraw(page->bloc().state().draws.at(0));
        LotteryDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = f.page<LotteryDetailPage>()) != nullptr);
        QCOMPARE(detail->bookButton()->text(), QStringLiteral("Booking…"));
        QVERIFY(!detail->bookButton()->isEnabled());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Draw is full"));
        // Two loads on opening plus the refused POST make three; a reload would raise the count.
        QCOMPARE(f.service.requestCount(kLottery), 3); // no reload after a refusal
    }

    // Booking from the detail page returns to the list first, and the message and the reload then
    // happen there.
    void theDetailPageClosesBeforeItBooks()
    {
        ProgrammesApp f(true);
        serveLottery(f.service);
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_COMPARE(page->bloc().state().status, LotteryStatus::success);
        // The bloc keeps the draws in the service's order, unlike the sorted tiles: index 0 is
        // Soon and index 1 is Open A, whose id 1 is checked in the booking below.
        LotteryDrawEntity upcoming = page->bloc().state().draws.at(0);
        page->openDraw(upcoming);
        LotteryDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = f.page<LotteryDetailPage>()) != nullptr);
        QCOMPARE(visibleTexts(detail, "lotteryNoticeUpcomingText"),
                 QStringList{"This draw has not opened yet. Check back soon."});
        QVERIFY(!detail->bookButton());
        f.router().pop();
        QTRY_COMPARE(f.page<LotteryPage>(), page);

        page->openDraw(page->bloc().state().draws.at(1));
        QTRY_VERIFY((detail = f.page<LotteryDetailPage>()) != nullptr && detail->isVisible());
        saveSnapshot(detail, "lottery_detail");
        QTest::mouseClick(detail->bookButton(), Qt::LeftButton);
        QTRY_COMPARE(f.page<LotteryPage>(), page);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Ticket 1042"));
        QCOMPARE(f.service.requestsTo(kLottery).at(2).json().value("draw_id"), QJsonValue(1));
        // The last request is the POST until the reload starts, so waiting for a GET shows that
        // the list was fetched after the booking.
        QTRY_COMPARE(f.service.last(kLottery).method, QByteArray("GET")); // the feed reloads
    }

    // The two loads fail separately: a refusal for the tickets leaves the three draws on the first
    // tab and puts a sign-in button on the second.
    void refusedTicketsAskForSignInWhileDrawsList()
    {
        ProgrammesApp f(true);
        serveLottery(f.service, true);
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_COMPARE(drawTexts(page, Part::name).size(), 3);
        page->tabs()->setCurrentIndex(1);
        QTRY_VERIFY(page->findChild<QPushButton *>("lotterySignIn") != nullptr);
        saveSnapshot(page, "lottery_tickets_sign_in");
    }

    // The empty view tells two cases apart: the service sent no draws, or it sent some and the
    // filter hides them all.
    void emptyAndFilteredEmpty()
    {
        ProgrammesApp f(true);
        f.service.reply(kLottery, {{"success", true}, {"draws", QJsonArray{}}});
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_VERIFY(drawsEmptyView(page) != nullptr);
        QCOMPARE(drawsEmptyView(page)->message(), QStringLiteral("No draws right now"));
        // A new reply affects later requests only, so the refresh below is needed before the draw
        // can appear.
        f.service.reply(kLottery, {{"success", true}, {"draws", QJsonArray{drawJson(1, "One", "active")}}});
        page->bloc().add(LotteryRefreshRequested{});
        QTRY_COMPARE(drawTexts(page, Part::name), QStringList{"One"});
        ListFilter filter;
        filter.query = QStringLiteral("nothing like it");
        page->scaffold()->setFilter(filter);
        QTRY_VERIFY(drawsEmptyView(page) != nullptr);
        QCOMPARE(drawsEmptyView(page)->message(), QStringLiteral("No draws match your filters"));
    }
};

KIRU_TEST_MAIN(TestLotteryPages)
#include "tst_lottery_pages.moc"
