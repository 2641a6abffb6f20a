/*
 * Opens the notifications page in the running app against a fake web service and checks what a
 * reader sees and what the page sends. A test fills a NotificationsBackend, installs it on the
 * fixture's service, opens the page by its route and then waits with the QTRY macros, because
 * replies arrive through the event loop. Checks made right after a click, without waiting, cover
 * changes the page must show before the service has answered. Requests kept by the service are
 * counted at the end to catch missing or repeated ones.
 */
#include <QPushButton>
#include <QtTest>

#include "account_app_fixture.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/snack_bar.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/profile/presentation/pages/notifications_page.h"
#include "features/profile/presentation/widgets/notification_tile.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kPath = QStringLiteral("/api/notifications.php");

QJsonObject item(int id, const QString &title, bool read, const QString &link = QString())
{
    // The age is counted back from now, so the tile reads "3h ago" on whatever day the test runs.
    // The read flag goes out as 1 or 0, not as a JSON boolean.
    QJsonObject json{{"id", id},
                     {"title", title},
                     {"message", "A reader is interested in your copy."},
                     {"is_read", read ? 1 : 0},
                     {"created_at", QDateTime::currentDateTime().addSecs(-3 * 3600).toString("yyyy-MM-dd HH:mm:ss")}};
    // Without a link the key is left out, so the entry is read with a missing field rather than an
    // empty one.
    if (!link.isEmpty())
        json.insert("link", link);
    return json;
}

// The notification endpoint with a list, a mark-all answer and a delay for
// the list; every request is kept by the service.
struct NotificationsBackend {
    QJsonArray items;
    QJsonObject markAllReply{{"success", true}};
    int listDelayMs = 0;

    // The handler captures this and reads the fields at each request. The backend must therefore
    // stay in place while requests can arrive, and a field changed after install() shapes the next
    // answer.
    void install(FakeWebService &service)
    {
        service.on(kPath, [this](const HttpRequest &request) {
            // A GET carries its action in the query, a POST in its JSON body.
            const QString action =
                request.method == "GET" ? request.queryValue("action") : request.json().value("action").toString();
            // Counts come over the same path as the list, so they need an answer of their own
            // shape.
            if (action == QLatin1String("count"))
                return HttpReply::json({{"success", true}, {"notification_count", 0}, {"message_count", 0}});
            if (action == QLatin1String("mark_all_read"))
                return HttpReply::json(markAllReply);
            if (action == QLatin1String("mark_read"))
                return HttpReply::json({{"success", true}});
            // Whatever action is left is answered as a list request, and the delay applies to this
            // answer alone.
            HttpReply reply = HttpReply::json({{"success", true}, {"notifications", items}});
            reply.delayMs = listDelayMs;
            return reply;
        });
    }
};

// Looks at POST requests only and keeps the order of requestsTo(), so index 0 is the first one of
// that action.
QList<HttpRequest> postedWithAction(const FakeWebService &service, const QString &action)
{
    QList<HttpRequest> found;
    for (const HttpRequest &request : service.requestsTo(kPath)) {
        if (request.method == "POST" && request.json().value("action").toString() == action)
            found.append(request);
    }
    return found;
}

} // namespace

class TestNotificationsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linkLabels_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("label");
        // This route also starts with "/books/", as "/books/12" does, so the label must come from
        // the longer prefix; otherwise it would read "View book".
        QTest::newRow("interests before books") << "/books/interests/5"
                                                << "Interested buyers";
        QTest::newRow("mine") << "/books/mine"
                              << "My listings";
        QTest::newRow("a book") << "/books/12"
                                << "View book";
        // With no id behind it the route names no single book and gets the same label as an
        // unknown route.
        QTest::newRow("the list itself") << "/books"
                                         << "Open";
        QTest::newRow("presale orders") << "/my-presale-orders"
                                        << "Presale orders";
        QTest::newRow("chat") << "/messages/4"
                              << "Open chat";
        QTest::newRow("other") << "/dashboard"
                               << "Open";
    }

    void linkLabels()
    {
        QFETCH(QString, route);
        QFETCH(QString, label);
        QCOMPARE(NotificationTile::actionLabel(route), label);
    }

    void emptyListSaysSoAndAllRead()
    {
        AccountAppFixture f(true);
        NotificationsBackend backend;
        backend.install(f.service);
        auto *page = f.open<NotificationsPage>("/notifications");
        // The backend's default list is empty. With nothing unread the button changes its text and
        // is also disabled, so it can't send a pointless request.
        QTRY_VERIFY(page->findChild<EmptyView *>());
        QCOMPARE(page->markAllButton()->text(), QStringLiteral("All read"));
        QVERIFY(!page->markAllButton()->isEnabled());
    }

    void tappingAnUnreadEntryMarksItOnceAndOpensItsPlace()
    {
        AccountAppFixture f(true);
        NotificationsBackend backend;
        // Three cases in one list: unread with a link, read with a link, and unread without one.
        // The links are in the web site's form; "book.php?id=12" has to end up as the route
        // "/books/12".
        backend.items = {item(1, "Someone wants your book", false, "book.php?id=12"),
                         item(2, "Welcome", true, "book.php?id=14"), item(3, "System notice", false)};
        backend.install(f.service);
        auto *page = f.open<NotificationsPage>("/notifications");
        QTRY_COMPARE(page->tiles().size(), 3);
        QCOMPARE(page->markAllButton()->text(), QStringLiteral("Mark all read"));
        QCOMPARE(page->tiles()[0]->linkText(), QStringLiteral("View book"));
        QCOMPARE(page->tiles()[0]->ageText(), QStringLiteral("3h ago"));
        saveSnapshot(f.app.get(), "notifications");

        // Becomes null if opening the book deletes the page, so the check further down fails
        // cleanly before the raw pointer is used again.
        const QPointer<NotificationsPage> guard(page);
        QTest::mouseClick(page->tiles()[0], Qt::LeftButton);
        // Compared without waiting: the entry turns read on the tap itself, not on the service's
        // answer.
        QCOMPARE(page->bloc().state().items[0].isRead, true);
        QTRY_VERIFY(f.page<BookDetailPage>());
        QCOMPARE(f.router().location(), QStringLiteral("/books/12"));
        // The request travels through the event loop, so it may be recorded after the book page is
        // already open. Its body must name entry 1, the one tapped.
        QTRY_COMPARE(postedWithAction(f.service, "mark_read").size(), 1);
        QCOMPARE(postedWithAction(f.service, "mark_read")[0].json().value("notification_id").toInt(), 1);

        // The list stays in its tab's stack, with the entry read.
        QVERIFY(guard);
        QVERIFY(page->tiles()[0]->notification().isRead);
        // Going back must give the same page object, not a new one, which also keeps the tiles
        // valid for the next click.
        f.router().go("/notifications");
        QTRY_COMPARE(f.page<NotificationsPage>(), page);

        // Already read: no request, still opens.
        QTest::mouseClick(page->tiles()[1], Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/books/14"));
        // No second request may follow: a short moment for a wrong one.
        QTest::qWait(100);
        QCOMPARE(postedWithAction(f.service, "mark_read").size(), 1);
    }

    void markAllRollsBackOnFailure()
    {
        AccountAppFixture f(true);
        NotificationsBackend backend;
        backend.items = {item(1, "One", false), item(2, "Two", false), item(3, "Three", false)};
        // A refusal in the reply body; its message is expected behind the page's own text in the
        // snack bar.
        backend.markAllReply = {{"success", false}, {"message", "Server busy"}};
        backend.install(f.service);
        auto *page = f.open<NotificationsPage>("/notifications");
        QTRY_COMPARE(page->tiles().size(), 3);

        QTest::mouseClick(page->markAllButton(), Qt::LeftButton);
        // Right after the click all three entries already show as read while the request is still
        // open. This is the state that the refusal has to undo.
        QVERIFY(page->bloc().state().markingAll);
        for (NotificationTile *tile : page->tiles())
            QVERIFY(tile->notification().isRead);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not mark as read: Server busy"));
        // All three were unread before, so the rollback must bring the count back to 3 and the
        // button back to its first text.
        QCOMPARE(page->bloc().state().unreadCount(), 3);
        for (NotificationTile *tile : page->tiles())
            QVERIFY(!tile->notification().isRead);
        QCOMPARE(page->markAllButton()->text(), QStringLiteral("Mark all read"));

        // Setting the field is enough, since the installed handler reads it anew. The second click
        // also proves that the refusal left the button usable.
        backend.markAllReply = {{"success", true}};
        QTest::mouseClick(page->markAllButton(), Qt::LeftButton);
        QTRY_COMPARE(page->markAllButton()->text(), QStringLiteral("All read"));
        QVERIFY(!page->bloc().state().markingAll);
        // One request for the refused attempt and one for the accepted attempt.
        QCOMPARE(postedWithAction(f.service, "mark_all_read").size(), 2);
    }

    void failedLoadOffersRetryAndReloadShowsThePlaceholder()
    {
        AccountAppFixture f(true);
        // A fixed refusal for the whole path, whatever the action.
        f.service.reply(kPath, {{"success", false}, {"message", "Not now"}});
        auto *page = f.open<NotificationsPage>("/notifications");
        ErrorView *error = nullptr;
        // The assignment sits inside the condition, so each try searches again and the view found
        // last is ready for the message check.
        QTRY_VERIFY((error = page->findChild<ErrorView *>()) != nullptr);
        QCOMPARE(error->message(), QStringLiteral("Not now"));

        NotificationsBackend backend;
        backend.items = {item(1, "One", false)};
        // Holds the list back long enough for the loading view to be seen; an instant answer could
        // replace it between two checks.
        backend.listDelayMs = 400;
        // Takes the path over from the fixed refusal, so the reload succeeds where the first load
        // failed.
        backend.install(f.service);
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_VERIFY(page->findChild<LoadingView *>());
        QTRY_COMPARE(page->tiles().size(), 1);
    }
};

KIRU_TEST_MAIN(TestNotificationsPage)
#include "tst_notifications_page.moc"
