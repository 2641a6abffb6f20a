#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/snack_bar.h"
#include "features/community/programme_pages.h"
#include "features/lottery/presentation/pages/lottery_detail_page.h"
#include "features/lottery/presentation/pages/lottery_page.h"
#include "features/lottery/presentation/states/lottery_bloc.h"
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

QJsonObject drawJson(int id, const QString &name, const QString &status, const QJsonObject &extra = {})
{
    QJsonObject json{{"draw_id", id}, {"draw_name", name}, {"prize_title", name + " prize"}, {"status", status}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// The lottery on the fake service: three draws (one the user holds a ticket
// for), the tickets refused for want of sign-in when `refuseTickets` (a 200
// reply: a 401 would sign the user out), bookings after `delayMs`.
void serveLottery(FakeWebService &service, bool refuseTickets = false, int delayMs = 0)
{
    auto booked = std::make_shared<bool>(false);
    service.on(kLottery, [=](const HttpRequest &request) {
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
        QJsonObject open = drawJson(1, "Open A", "active", {{"created_at", "2025-01-01"}});
        if (*booked) {
            open.insert("user_ticket_id", 42);
            open.insert("user_ticket_number", "1042");
        }
        return HttpReply::json({{"success", true},
                                {"draws", QJsonArray{drawJson(3, "Soon", "upcoming"), open,
                                                     drawJson(2, "Open B", "active",
                                                              {{"created_at", "2025-02-01"},
                                                               {"user_ticket_id", 7},
                                                               {"user_ticket_number", "0099"}})}}});
    });
}

// The empty view of the draws tab (the tickets tab has its own).
EmptyView *drawsEmptyView(QWidget *page)
{
    QWidget *list = page->findChild<QWidget *>(QStringLiteral("lotteryDrawsList"));
    return list ? list->findChild<EmptyView *>() : nullptr;
}

} // namespace

class TestLotteryPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void visibleDraws_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("criteria");
        ListFilter none;
        QTest::newRow("open, upcoming, the rest; newest first")
            << none << QStringList{"Open new", "Open old", "Soon", "Closed", "Done"} << 0;
        ListFilter author;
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
        LotteryDrawEntity old = draw(1, "Open old", "active", "2025-01-01");
        old.authorName = QStringLiteral("Zadie Smith");
        LotteryDrawEntity fresh = draw(2, "Open new", "Active", "2025-03-01");
        fresh.userTicketId = 5;
        LotteryDrawEntity done = draw(3, "Done", " COMPLETED ", "2026-01-01");
        done.winnerName = QStringLiteral("Abel Smith");
        const QList<LotteryDrawEntity> draws{draw(4, "Closed", "closed", "2026-06-01"), done,
                                             draw(5, "Soon", "upcoming"), old, fresh};
        QCOMPARE(namesOf(visibleLotteryDraws(draws, filter)), names);
        QCOMPARE(filter.activeCount(), criteria);
    }

    void theDrawsAndABooking()
    {
        ProgrammesApp f(true);
        serveLottery(f.service, false, 400);
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_COMPARE(visibleTexts(page, "lotteryDrawName"), (QStringList{"Open B", "Open A", "Soon"}));
        QCOMPARE(visibleTexts(page, "lotteryDrawYourTicket"), QStringList{"Your ticket: 0099"});
        QCOMPARE(visibleTexts(page, "lotteryDrawStatus"), (QStringList{"Free entry", "Free entry", "Opening soon"}));
        const QList<QPushButton *> buttons = page->findChildren<QPushButton *>("lotteryDrawBook");
        QCOMPARE(buttons.size(), 1); // the held ticket and the upcoming draw offer none
        saveSnapshot(page, "lottery_draws");

        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        QTRY_VERIFY(page->bloc().state().isActionLoading);
        QVERIFY(!buttons.first()->isEnabled());
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Ticket 1042"));
        QTRY_COMPARE(visibleTexts(page, "lotteryDrawYourTicket"),
                     (QStringList{"Your ticket: 0099", "Your ticket: 1042"}));
        QVERIFY(page->findChildren<QPushButton *>("lotteryDrawBook").isEmpty());
    }

    void everyBookingButtonWaitsForTheBooking()
    {
        ProgrammesApp f(true);
        f.service.on(kLottery, [](const HttpRequest &request) {
            if (request.method == "POST") {
                HttpReply reply = HttpReply::json({{"success", false}, {"message", "Draw is full"}});
                reply.delayMs = 300;
                return reply;
            }
            return HttpReply::json(
                {{"success", true}, {"items", QJsonArray{drawJson(1, "One", "active"), drawJson(2, "Two", "active")}}});
        });
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QList<QPushButton *> buttons;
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
        QCOMPARE(f.service.requestCount(kLottery), 3); // no reload after a refusal
    }

    void theDetailPageClosesBeforeItBooks()
    {
        ProgrammesApp f(true);
        serveLottery(f.service);
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_COMPARE(page->bloc().state().status, LotteryStatus::success);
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
        QTRY_COMPARE(f.service.last(kLottery).method, QByteArray("GET")); // the feed reloads
    }

    void refusedTicketsAskForSignInWhileDrawsList()
    {
        ProgrammesApp f(true);
        serveLottery(f.service, true);
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_COMPARE(visibleTexts(page, "lotteryDrawName").size(), 3);
        page->tabs()->setCurrentIndex(1);
        QTRY_VERIFY(page->findChild<QPushButton *>("lotterySignIn") != nullptr);
        saveSnapshot(page, "lottery_tickets_sign_in");
    }

    void emptyAndFilteredEmpty()
    {
        ProgrammesApp f(true);
        f.service.reply(kLottery, {{"success", true}, {"draws", QJsonArray{}}});
        f.start(true);
        auto *page = f.open<LotteryPage>(QStringLiteral("/lottery"));
        QTRY_VERIFY(drawsEmptyView(page) != nullptr);
        QCOMPARE(drawsEmptyView(page)->message(), QStringLiteral("No draws right now"));
        f.service.reply(kLottery, {{"success", true}, {"draws", QJsonArray{drawJson(1, "One", "active")}}});
        page->bloc().add(LotteryRefreshRequested{});
        QTRY_COMPARE(visibleTexts(page, "lotteryDrawName"), QStringList{"One"});
        ListFilter filter;
        filter.query = QStringLiteral("nothing like it");
        page->scaffold()->setFilter(filter);
        QTRY_VERIFY(drawsEmptyView(page) != nullptr);
        QCOMPARE(drawsEmptyView(page)->message(), QStringLiteral("No draws match your filters"));
    }
};

KIRU_TEST_MAIN(TestLotteryPages)
#include "tst_lottery_pages.moc"
