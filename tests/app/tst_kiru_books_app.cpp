#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QVariant>
#include <QtTest>

#include "app/kiru_books_app.h"
#include "app/window_placement.h"
#include "core/navigation/app_router.h"
#include "core/navigation/page_stack.h"
#include "core/navigation/route_observer.h"
#include "core/navigation/shell_navigation.h"
#include "core/navigation/system_browser_bridge.h"
#include "core/network/api_client.h"
#include "core/storage/app_local_storage.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"
#include "support/fake_web_service.h"
#include "support/page_driving.h"
#include "support/paint_watch.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

QJsonObject userReply(bool needsProfile = false)
{
    return {{"success", true},
            {"user", QJsonObject{{"user_id", 7},
                                 {"email", "reader@kirubooks.test"},
                                 {"full_name", "Sample Reader"},
                                 {"phone", "0911223344"},
                                 {"city", "Adama"},
                                 {"needs_profile", needsProfile}}}};
}

// The root view on a fake web service, signed in or not.
struct AppFixture {
    explicit AppFixture(bool signedIn, bool needsProfile = false, int checkDelayMs = 0, int tokenReadDelayMs = 0,
                        const QString &initialLocation = QString())
    {
        service.on(QStringLiteral("/api/me.php"), [=](const HttpRequest &) {
            HttpReply reply = HttpReply::json(userReply(needsProfile), signedIn ? 200 : 401);
            reply.delayMs = checkDelayMs;
            return reply;
        });
        service.reply(QStringLiteral("/api/notifications.php"), {{"success", true}, {"notifications", QJsonArray()}});
        service.reply(QStringLiteral("/api/logout.php"), {{"success", true}});
        container = std::make_unique<TestContainer>(service.url());
        if (signedIn)
            container->storeToken(QStringLiteral("tok-7"));
        container->secureStore->readDelayMs = tokenReadDelayMs;
        app = std::make_unique<KiruBooksApp>(container->locator, nullptr, initialLocation);
        app->resize(1280, 800);
        app->show();
    }

    AppRouter &router() const { return app->router(); }
    AuthStatus status() const { return container->get<AuthBloc>()->state().status; }
    const QList<QUrl> &opened() const { return container->launcher->opened; }
    QString site(const QString &pathAndQuery) const { return service.url().toString() + pathAndQuery; }

    FakeWebService service;
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

// Waits until the service has had no new request for a while, so a page
// that would load twice has had the time to.
void waitUntilQuiet(const FakeWebService &service)
{
    qsizetype seen = -1;
    for (int turn = 0; turn < 40 && seen != service.requests().size(); ++turn) {
        seen = service.requests().size();
        QTest::qWait(250);
    }
}

// The status body a page shows (a page with tabs has one per tab).
StatusBody *shownStatusBody(QWidget *page)
{
    for (StatusBody *body : page->findChildren<StatusBody *>()) {
        if (body->isVisible())
            return body;
    }
    return nullptr;
}

// Clicks the tab of that text in the page's tab bars, as the user does.
bool clickTab(QWidget *page, const QString &text)
{
    for (QTabBar *bar : page->findChildren<QTabBar *>()) {
        for (int index = 0; index < bar->count(); ++index) {
            if (bar->isVisible() && bar->tabText(index) == text) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
                return bar->currentIndex() == index;
            }
        }
    }
    return false;
}

// The tab bars on show in the window.
QList<QTabBar *> shownTabBars(QWidget *window)
{
    QList<QTabBar *> bars;
    for (QTabBar *bar : window->findChildren<QTabBar *>()) {
        if (bar->isVisible() && bar->count() > 1)
            bars.append(bar);
    }
    return bars;
}

// The list item (a card or row marked with its item's id) that `widget` is
// in, and its key.
QString listItemKeyOf(QWidget *widget)
{
    for (QWidget *part = widget; part; part = part->parentWidget()) {
        const QVariant key = part->property("kiruListItem");
        if (key.isValid())
            return key.toString();
    }
    return {};
}

// Scrolls the views around `item` until it shows whole, as a user does
// before acting on it (a snack bar keeps clear of a focused card it would
// cover, and moves one cut off by the window's edge).
void scrollWhole(QWidget *item)
{
    for (QWidget *part = item->parentWidget(); part; part = part->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(part);
        if (!area || !area->viewport()->isAncestorOf(item))
            continue;
        const int top = item->mapTo(area->viewport(), QPoint(0, 0)).y();
        const int below = top + item->height() - area->viewport()->height();
        QScrollBar *bar = area->verticalScrollBar();
        bar->setValue(bar->value() + (below > 0 ? qMin(below, top) : qMin(0, top)));
    }
}

QWidget *shownListItem(QWidget *page, const QString &key)
{
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (widget->property("kiruListItem").toString() == key && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The pages whose cards carry an action that changes the item, each on the
// fake service: a dozen items (the one acted on, 8, below the first screen
// or beside it), the action, and the list as it reads once the action went
// through (`acted`).
void serveCardActionPage(const QString &page, FakeWebService &service, std::shared_ptr<bool> acted)
{
    const auto ids = [] {
        QList<int> all;
        for (int id = 1; id <= 12; ++id)
            all.append(id);
        return all;
    }();
    const auto items = [](const QJsonArray &rows) { return HttpReply::json({{"success", true}, {"items", rows}}); };
    const auto done = [acted](const QJsonObject &reply = {{"success", true}, {"message", "Done"}}) {
        *acted = true;
        return HttpReply::json(reply);
    };
    if (page.startsWith(QLatin1String("my listings")) || page.startsWith(QLatin1String("my interests"))) {
        service.on(QStringLiteral("/api/seller-books-api.php"), [=](const HttpRequest &request) {
            const QString action = request.queryValue(QStringLiteral("action"));
            QJsonArray rows;
            for (const int id : ids) {
                if (action == QLatin1String("interests") && !(*acted && id == 8))
                    rows.append(QJsonObject{{"book_id", id}, {"title", QStringLiteral("Fikir %1").arg(id)}});
                if (action == QLatin1String("my"))
                    rows.append(QJsonObject{{"book_id", id},
                                            {"title", QStringLiteral("Oromay %1").arg(id)},
                                            {"author_name", "Bealu Girma"},
                                            {"status", *acted && id == 8 ? "sold" : "available"},
                                            {"interest_count", 2}});
            }
            return request.method == "POST" ? done() : items(rows);
        });
    } else if (page.startsWith(QLatin1String("rental"))) {
        service.on(QStringLiteral("/api/rentals-api.php"), [=](const HttpRequest &request) {
            if (request.method == "POST")
                return done();
            QJsonArray offers;
            QJsonArray incoming;
            for (const int id : ids) {
                const bool changed = *acted && id == 8;
                offers.append(QJsonObject{{"rental_book_id", id},
                                          {"title", QStringLiteral("Oromay %1").arg(id)},
                                          {"status", changed ? "unavailable" : "available"},
                                          {"daily_rental_rate", 15}});
                incoming.append(QJsonObject{{"transaction_id", id},
                                            {"rental_book_id", id},
                                            {"title", QStringLiteral("Kadmas %1").arg(id)},
                                            {"status", changed ? "active" : "pending_approval"},
                                            {"renter_name", "Hana"},
                                            {"stake_amount", 500},
                                            {"daily_rental_rate", 15}});
            }
            return HttpReply::json(
                {{"success", true}, {"books", offers}, {"incoming", incoming}, {"requests", QJsonArray()}});
        });
    } else if (page == QLatin1String("deals")) {
        service.on(QStringLiteral("/api/app-pages-api.php"), [=](const HttpRequest &request) {
            if (request.method == "POST")
                return done();
            QJsonArray rows;
            for (const int id : ids)
                rows.append(QJsonObject{{"deal_id", id},
                                        {"book_title", QStringLiteral("Oromay %1").arg(id)},
                                        {"seller_name", "Abebe"},
                                        {"buyer_name", "Hana"},
                                        {"status", *acted && id == 8 ? "completed" : "pending"}});
            return items(rows);
        });
    } else if (page == QLatin1String("auctions")) {
        service.on(QStringLiteral("/api/tenders-api.php"), [=](const HttpRequest &request) {
            if (request.method == "POST")
                return done({{"success", true}, {"bid_number", 42}});
            QJsonArray rows;
            for (const int id : ids)
                rows.append(QJsonObject{{"tender_id", id},
                                        {"book_title", QStringLiteral("Oromay %1").arg(id)},
                                        {"highest_bid", *acted && id == 8 ? 2000 : 500},
                                        {"status", "active"}});
            return HttpReply::json({{"success", true}, {"tenders", rows}});
        });
    } else if (page == QLatin1String("lottery")) {
        service.on(QStringLiteral("/api/lottery-api.php"), [=](const HttpRequest &request) {
            if (request.method == "POST")
                return done({{"success", true}, {"ticket_number", 1042}});
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("my_tickets"))
                return HttpReply::json({{"success", true}, {"tickets", QJsonArray()}});
            QJsonArray rows;
            for (const int id : ids) {
                QJsonObject draw{{"draw_id", id},
                                 {"draw_name", QStringLiteral("Draw %1").arg(id)},
                                 {"prize_title", "Oromay"},
                                 {"status", "active"},
                                 {"created_at", QStringLiteral("2025-01-%1").arg(30 - id)}};
                if (*acted && id == 8) {
                    draw.insert("user_ticket_id", 42);
                    draw.insert("user_ticket_number", "1042");
                }
                rows.append(draw);
            }
            return HttpReply::json({{"success", true}, {"draws", rows}});
        });
    } else if (page == QLatin1String("award")) {
        service.on(QStringLiteral("/api/awards-api.php"), [=](const HttpRequest &request) {
            if (request.method == "POST")
                return done({{"success", true}, {"message", "Your vote is in"}});
            QJsonArray nominees;
            for (const int id : ids)
                nominees.append(QJsonObject{{"nominee_id", id},
                                            {"name", QStringLiteral("Nominee %1").arg(id)},
                                            {"vote_count", *acted && id == 8 ? 2 : 1}});
            QJsonObject category{{"category_id", 3}, {"name", "Best Novel"}, {"nominees", nominees}};
            if (*acted) {
                category.insert("already_voted", true);
                category.insert("voted_nominee_id", 8);
            }
            return HttpReply::json({{"success", true},
                                    {"award", QJsonObject{{"id", 5},
                                                          {"title", "Readers' Choice"},
                                                          {"status", "voting"},
                                                          {"voting_open", true},
                                                          {"voting_end_date", "2099-12-05 10:00:00"},
                                                          {"categories", QJsonArray{category}}}}});
        });
    } else if (page == QLatin1String("delivery")) {
        service.on(QStringLiteral("/api/delivery-enquiry.php"), [=](const HttpRequest &request) {
            if (request.method == "POST")
                return done();
            QJsonArray rows;
            for (const int id : ids)
                rows.append(QJsonObject{{"enquiry_id", id},
                                        {"status", *acted && id == 8 ? "rejected" : "quoted"},
                                        {"city", "Adama"},
                                        {"quoted_price", 450},
                                        {"shipping_fee", 50}});
            return HttpReply::json({{"success", true}, {"enquiries", rows}});
        });
    } else if (page == QLatin1String("posts")) {
        service.on(QStringLiteral("/api/toggle-post-like.php"), [=](const HttpRequest &) {
            return done({{"success", true}, {"liked", true}, {"likes_count", 3}});
        });
        service.on(QStringLiteral("/api/posts.php"), [=](const HttpRequest &) {
            QJsonArray rows;
            for (const int id : ids)
                rows.append(QJsonObject{{"post_id", id},
                                        {"user_id", 8},
                                        {"title", QStringLiteral("Post %1").arg(id)},
                                        {"content", "A few lines about a book."},
                                        {"likes_count", *acted && id == 8 ? 3 : 2},
                                        {"is_liked", *acted && id == 8}});
            return HttpReply::json({{"success", true}, {"posts", rows}});
        });
    }
}

} // namespace

class TestKiruBooksApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnHomeWhileTheSessionIsChecked()
    {
        AppFixture f(true, false, 300);
        QCOMPARE(f.app->windowTitle(), QStringLiteral("Kiru Books"));
        QCOMPARE(f.router().location(), QStringLiteral("/home"));
        QCOMPARE(f.status(), AuthStatus::Loading);
        QVERIFY(!f.container->get<UnreadBadgeCubit>()->isPolling());
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        QCOMPARE(f.router().location(), QStringLiteral("/home"));

        AppFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        QCOMPARE(guest.router().location(), QStringLiteral("/home"));
        QVERIFY(!guest.container->get<UnreadBadgeCubit>()->isPolling());
    }

    // A window frame stays within the screens present: on the screen that
    // holds most of it (the first when on none), no larger than its free
    // area, with room for the title bar; a first start gets the default size
    // centred, or the whole free area of a smaller screen.
    void windowFramesFitTheScreens_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("fitted");
        const QRect laptop(0, 0, 1366, 728); // 768 less a task bar of 40
        const QRect fullHd(0, 0, 1920, 1040);
        const QRect second(1920, 0, 1280, 984);
        QTest::newRow("first start, room to spare") << QRect() << QList<QRect>{fullHd} << QRect(320, 136, 1280, 800);
        QTest::newRow("first start on a laptop") << QRect() << QList<QRect>{laptop} << QRect(43, 32, 1280, 696);
        QTest::newRow("kept where it was")
            << QRect(100, 80, 1000, 700) << QList<QRect>{fullHd} << QRect(100, 80, 1000, 700);
        QTest::newRow("too large for a smaller screen")
            << QRect(0, 32, 1920, 1008) << QList<QRect>{laptop} << QRect(0, 32, 1366, 696);
        QTest::newRow("past the bottom edge")
            << QRect(200, 300, 1000, 600) << QList<QRect>{laptop} << QRect(200, 128, 1000, 600);
        QTest::newRow("on the second screen")
            << QRect(2000, 100, 900, 700) << QList<QRect>{fullHd, second} << QRect(2000, 100, 900, 700);
        QTest::newRow("on a screen that is gone")
            << QRect(2000, 100, 900, 700) << QList<QRect>{laptop} << QRect(466, 32, 900, 696);
        QTest::newRow("above the top edge")
            << QRect(50, -20, 800, 600) << QList<QRect>{fullHd} << QRect(50, 32, 800, 600);
    }
    void windowFramesFitTheScreens()
    {
        QFETCH(QRect, wanted);
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, fitted);
        QCOMPARE(fitWindowFrame(wanted, areas), fitted);
    }

    // Closing keeps the window's size, place and maximised state; the next
    // start restores them within the screen.
    void theWindowReopensWhereItWasLeft()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        auto f = std::make_unique<AppFixture>(false);
        QTRY_COMPARE(f->status(), AuthStatus::Unauthenticated);
        const QRect left(screen.left() + 30, screen.top() + 50, screen.width() - 100, screen.height() - 120);
        f->app->setGeometry(left);
        QTRY_COMPARE(f->app->geometry(), left);
        f->app->close(); // asks the pages first, then closes
        QTRY_VERIFY(!f->app->isVisible());
        QSettings &store = f->container->get<AppLocalStorage>()->store();
        QCOMPARE(store.value("window_geometry").toRect(), left);
        QCOMPARE(store.value("window_maximized").toBool(), false);

        KiruBooksApp again(f->container->locator);
        QCOMPARE(again.geometry(), left);
        QVERIFY(!again.isMaximized());

        // Maximised, it keeps the frame it comes back to.
        again.show();
        again.showMaximized();
        QTRY_VERIFY(again.isMaximized());
        again.close();
        QTRY_VERIFY(!again.isVisible());
        QCOMPARE(store.value("window_maximized").toBool(), true);
        QCOMPARE(store.value("window_geometry").toRect(), left);
        KiruBooksApp maximised(f->container->locator);
        QVERIFY(maximised.windowState().testFlag(Qt::WindowMaximized));

        // Kept from a larger screen, it comes back within this one.
        store.setValue("window_geometry", QRect(-200, 40, screen.width() + 600, screen.height() + 400));
        store.setValue("window_maximized", false);
        KiruBooksApp clamped(f->container->locator);
        QVERIFY(screen.contains(clamped.geometry()));
        QCOMPARE(clamped.width(), screen.width());
    }

    // Every tab of a tab bar that fits stays whole whichever tab is chosen:
    // the bolder selected label once made "Draws" scroll out of sight.
    void tabBarsKeepEveryTabWhole_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("width");
        for (const char *location : {"/lottery", "/events", "/shop-from-authors", "/digitals", "/audio", "/pdfs",
                                     "/rentals/mine", "/users/5"}) {
            for (int width : {800, 1280})
                QTest::addRow("%s at %d", location, width) << QString::fromLatin1(location) << width;
        }
    }
    void tabBarsKeepEveryTabWhole()
    {
        QFETCH(QString, location);
        QFETCH(int, width);
        AppFixture f(true);
        f.app->resize(width, 800);
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        f.router().go(location);
        QList<QTabBar *> bars;
        if (!QTest::qWaitFor([&] { return !(bars = shownTabBars(f.app.get())).isEmpty(); }, 3000))
            QSKIP("the page shows its tabs only with data this service does not send");
        for (QTabBar *bar : bars) {
            for (int i = bar->count() - 1; i >= 0; --i) {
                if (!bar->isVisible() || !bar->isTabEnabled(i))
                    continue;
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QTRY_COMPARE(bar->currentIndex(), i);
                if (bar->sizeHint().width() > width)
                    continue; // too many to fit: scrolling is right there
                QTRY_VERIFY2(bar->tabRect(0).left() >= 0 && bar->tabRect(bar->count() - 1).right() < bar->width(),
                             qPrintable(QStringLiteral("%1: tab %2 chosen, tabs end at %3 in %4")
                                            .arg(bar->objectName())
                                            .arg(i)
                                            .arg(bar->tabRect(bar->count() - 1).right())
                                            .arg(bar->width())));
            }
        }
    }

    // A location given at start is the first page built: "/home" is never
    // built only to be replaced.
    void opensTheLocationItIsGivenFirst()
    {
        AppFixture f(false, false, 0, 0, QStringLiteral("/books?q=tolkien"));
        QCOMPARE(f.router().location(), QStringLiteral("/books?q=tolkien"));
        QCOMPARE(f.router().currentBranch(), 1);
        QVERIFY(f.router().shell()->branch(0)->isEmpty());
    }

    // A form opened at start is built while the session is still checked:
    // once the check answers it shows the signed-in record, so a save does
    // not send the record's phone and city as empty.
    void aFormOpenedAtStartShowsTheRecordOnceTheSessionIsKnown()
    {
        AppFixture f(true, false, 300, 0, QStringLiteral("/profile/edit"));
        QCOMPARE(f.status(), AuthStatus::Loading);
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        QCOMPARE(f.router().location(), QStringLiteral("/profile/edit"));
        QTRY_VERIFY(f.app->findChild<KiruTextField *>(QStringLiteral("phoneField")));
        QTRY_COMPARE(f.app->findChild<KiruTextField *>(QStringLiteral("phoneField"))->text(),
                     QStringLiteral("0911223344"));
        QCOMPARE(f.app->findChild<KiruTextField *>(QStringLiteral("cityField"))->text(), QStringLiteral("Adama"));
    }

    // Started on a location with a saved session, the page is built and
    // loads while the session check runs. The check confirming the user the
    // saved session named keeps it: each request goes out once (the web
    // service counts views; the books list keeps its order). A check that
    // names another user, or signs the user out, builds it again.
    void startingAtALocationLoadsItOnce_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("firstRequest");
        QTest::addColumn<bool>("sameUser");
        QTest::addColumn<bool>("signedIn");
        const auto row = [](const char *name, const char *location, const char *path, bool sameUser = true,
                            bool signedIn = true) {
            QTest::newRow(name) << QString::fromLatin1(location) << QString::fromLatin1(path) << sameUser << signedIn;
        };
        row("book", "/books/24", "/api/get_book_details.php");
        row("books", "/books", "/api/books.php");
        row("wallet", "/wallet", "/api/wallet-api.php");
        row("presale orders", "/my-presale-orders", "/api/presale-api.php");
        row("help", "/help", "/api/help-faq.php");
        row("reviews", "/reviews", "/api/reviews-api.php");
        row("quiz", "/quiz", "/api/quiz.php");
        row("rentals", "/rentals", "/api/rentals-api.php");
        row("lottery", "/lottery", "/api/lottery-api.php");
        row("messages", "/messages", "/api/messages.php");
        row("delivery", "/delivery", "/api/delivery-enquiry.php");
        row("subject community", "/book-community/subject/6", "/api/content-connections.php");
        row("another user", "/books/24", "/api/get_book_details.php", false);
        row("signed out", "/books/24", "/api/get_book_details.php", true, false);
    }

    void startingAtALocationLoadsItOnce()
    {
        QFETCH(QString, location);
        QFETCH(QString, firstRequest);
        QFETCH(bool, sameUser);
        QFETCH(bool, signedIn);
        WholeAppFixture f;
        f.serveAccount(signedIn, 800);
        // A listing with reviews, whose views the web service counts.
        f.service.reply(
            QStringLiteral("/api/get_book_details.php"),
            {{"success", true}, {"book", QJsonObject{{"book_id", 24}, {"title", "Oromay"}, {"price", 250}}}});
        f.service.reply(
            QStringLiteral("/api/reviews-api.php"),
            {{"success", true}, {"reviews", QJsonArray{QJsonObject{{"review_id", 3}}, QJsonObject{{"review_id", 4}}}}});
        f.service.reply(QStringLiteral("/api/reviewer-monetization-api.php"), {{"success", true}});
        f.container = std::make_unique<TestContainer>(f.service.url());
        f.container->storeToken(QStringLiteral("tok-7"), sameUser ? 7 : 5);
        f.app = std::make_unique<KiruBooksApp>(f.container->locator, nullptr, location);
        f.app->resize(1280, 800);
        f.app->show();
        QVERIFY(f.service.waitForRequests(firstRequest));
        const auto auth = f.container->get<AuthBloc>();
        QCOMPARE(auth->state().status, AuthStatus::Loading);
        QTRY_COMPARE(auth->state().status, signedIn ? AuthStatus::Authenticated : AuthStatus::Unauthenticated);
        QCOMPARE(f.router().location(), location);
        waitUntilQuiet(f.service);

        // One load of the page: each request once, told apart by what it
        // asks for (its query and its body's action); the list's seed once.
        QHash<QString, int> sent;
        QSet<QString> seeds;
        for (const HttpRequest &request : f.service.requests()) {
            if (request.path == QLatin1String("/api/me.php") || request.path == QLatin1String("/api/notifications.php"))
                continue;
            QStringList query;
            for (const auto &[key, value] : request.query) {
                if (key == QLatin1String("seed"))
                    seeds.insert(value);
                else
                    query.append(key + QLatin1Char('=') + value);
            }
            query.sort();
            ++sent[QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path + QLatin1Char('?') +
                   query.join(QLatin1Char('&')) + QLatin1Char(' ') +
                   request.json().value(QLatin1String("action")).toString()];
        }
        QVERIFY(sent.size() > 0);
        QVERIFY2(seeds.size() <= 1, qPrintable(QStringList(seeds.values()).join(QLatin1String(", "))));
        if (!sameUser || !signedIn) {
            // Built for another session: loaded again for the one now known.
            QTRY_COMPARE(f.service.requestCount(firstRequest), 2);
            return;
        }
        for (auto it = sent.cbegin(); it != sent.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1: %2 times").arg(it.key()).arg(it.value())));
    }

    void signInAndOutStartAndStopTheBadge()
    {
        AppFixture f(true);
        auto badge = f.container->get<UnreadBadgeCubit>();
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        QVERIFY(badge->isPolling());
        QVERIFY(f.service.waitForRequests(QStringLiteral("/api/notifications.php")));

        f.router().goBranch(4);
        f.router().goBranch(0);
        f.container->get<AuthBloc>()->add(AuthLogoutRequested{});
        QTRY_COMPARE(f.status(), AuthStatus::Unauthenticated);
        QVERIFY(!badge->isPolling());
        // What the user who left had open elsewhere is gone.
        QVERIFY(f.router().shell()->branch(4)->isEmpty());
        QCOMPARE(f.router().location(), QStringLiteral("/home"));
    }

    // A refused token (401) signs the user out: the unread counts are asked
    // for no more, not even once more without the token by a page that
    // answers the refusal (the inbox, the notifications) or by the window
    // coming back to the foreground.
    void aRefusedTokenStopsTheBadgeAtOnce()
    {
        AppFixture f(true);
        f.service.on(QStringLiteral("/api/expired.php"), [](const HttpRequest &) {
            return HttpReply::json({{"success", false}, {"message", "Token expired"}}, 401);
        });
        auto badge = f.container->get<UnreadBadgeCubit>();
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        QVERIFY(f.service.waitForRequests(QStringLiteral("/api/notifications.php")));
        QVERIFY(badge->isPolling());

        const auto refused = runTask(f.container->get<ApiClient>()->get(QStringLiteral("/api/expired.php")));
        QVERIFY(refused.value && refused.value->statusCode == 401);
        QTRY_COMPARE(f.status(), AuthStatus::Unauthenticated);
        QVERIFY(!badge->isPolling());
        badge->refresh();
        badge->didChangeAppLifecycleState(Qt::ApplicationActive);
        waitUntilQuiet(f.service);
        for (const HttpRequest &request : f.service.requestsTo(QStringLiteral("/api/notifications.php")))
            QVERIFY2(!request.header("Authorization").isEmpty(), "the counts were asked for without the token");
    }

    void theBackKeyGoesBack()
    {
        AppFixture f(false);
        QTRY_COMPARE(f.status(), AuthStatus::Unauthenticated);
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        f.router().push(QStringLiteral("/home?again=1"));
        QTest::keyClick(f.app.get(), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
        QTest::keyClick(f.app.get(), Qt::Key_Left, Qt::AltModifier);
        QTRY_VERIFY(f.app->findChild<QWidget *>(QStringLiteral("shellExitHint"))->isVisible());
    }

    // A header entry builds its own page and no other: a branch not shown
    // yet never builds its first page (the digitals hub, which lists the
    // PDFs) on the way to the entry's page.
    void headerEntriesBuildOnlyTheirPage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("pageName");
        // What the requests for PDFs asked for, each once.
        QTest::addColumn<QStringList>("expectedPdfActions");
        QTest::newRow("audio books") << QStringLiteral("Audio Books") << QStringLiteral("/audio")
                                     << QStringLiteral("audioListPage") << QStringList();
        QTest::newRow("pdf") << QStringLiteral("PDF") << QStringLiteral("/pdfs") << QStringLiteral("pdfsCatalogPage")
                             << QStringList{QStringLiteral("catalog"), QStringLiteral("library")};
    }

    void headerEntriesBuildOnlyTheirPage()
    {
        QFETCH(QString, entry);
        QFETCH(QString, location);
        QFETCH(QString, pageName);
        QFETCH(QStringList, expectedPdfActions);
        WholeAppFixture f;
        f.serveAccount(false);
        f.service.reply(QStringLiteral("/api/audio-api.php"), {{"success", true}, {"books", QJsonArray()}});
        f.service.reply(QStringLiteral("/api/pdf-api.php"), {{"success", true}, {"pdfs", QJsonArray()}});
        f.start(false);
        QTRY_VERIFY(f.router().currentPage() && f.router().currentPage()->isVisible());

        struct BuiltPages : RouteObserver {
            QStringList names;
            void didPush(QWidget *page, QWidget *) override { names.append(page->objectName()); }
        };
        const auto built = std::make_shared<BuiltPages>();
        f.router().shell()->branch(3)->addObserver(built);
        QAbstractButton *button = nullptr;
        for (QAbstractButton *candidate : f.app->findChildren<QAbstractButton *>(QStringLiteral("navEntry"))) {
            if (candidate->isVisible() && candidate->text() == entry)
                button = candidate;
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), location);
        QCOMPARE(f.router().currentPage()->objectName(), pageName);
        waitUntilQuiet(f.service);
        QCOMPARE(built->names, QStringList{pageName});
        QStringList pdfActions;
        for (const HttpRequest &request : f.service.requestsTo(QStringLiteral("/api/pdf-api.php")))
            pdfActions.append(request.queryValue(QStringLiteral("action")));
        pdfActions.sort();
        QCOMPARE(pdfActions, expectedPdfActions);
    }

    // A list page shown again after a page above it sent a change asks the
    // service again without its loading view; a reload that fails keeps
    // what is shown and says so in passing.
    void listPagesLoadAgainQuietlyAfterAChangeAbove_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("path");
        // What tells the list's own request from the page's others: a query
        // item's value, "" for an item the request does not carry.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("list");
        // The tab the user opens first, "" for a page without tabs.
        QTest::addColumn<QString>("tab");
        const auto row = [](const char *name, const char *location, const char *path, const char *query,
                            const char *list, const char *tab = "") {
            QTest::newRow(name) << QString::fromLatin1(location) << QString::fromLatin1(path)
                                << QString::fromLatin1(query) << QByteArray(list) << QString::fromLatin1(tab);
        };
        row("rentals", "/rentals", "/api/rentals-api.php",
            "action=", "{\"success\":true,\"items\":[{\"rental_book_id\":5,\"title\":\"Oromay\"}]}");
        row("my rentals", "/rentals/mine", "/api/rentals-api.php", "action=mine",
            "{\"success\":true,\"books\":[{\"rental_book_id\":5,\"title\":\"Oromay\"}]}");
        row("wallet", "/wallet", "/api/wallet-api.php", "action=", "{\"success\":true,\"balance\":150}");
        row("my listings", "/books/mine", "/api/seller-books-api.php", "action=my",
            "{\"success\":true,\"items\":[{\"book_id\":1,\"title\":\"Oromay\"}]}");
        row("my interests", "/books/interests", "/api/seller-books-api.php", "action=interests",
            "{\"success\":true,\"items\":[{\"book_id\":4,\"title\":\"Fikir\"}]}");
        row("interested buyers", "/books/buyers", "/api/seller-books-api.php", "action=interested_buyers",
            "{\"success\":true,\"items\":[{\"book_id\":4,\"buyer_id\":21,\"buyer_name\":\"Liya\"}]}");
        row("seller dashboard", "/dashboard", "/api/seller-books-api.php", "action=dashboard",
            "{\"success\":true,\"counts\":{\"listings\":1}}");
        row("deals", "/deals", "/api/app-pages-api.php", "action=deals",
            "{\"success\":true,\"items\":[{\"deal_id\":3,\"status\":\"open\"}]}");
        row("audio store", "/audio", "/api/audio-api.php",
            "action=", "{\"success\":true,\"books\":[{\"audio_id\":2,\"title\":\"Tizita\"}]}");
        row("my audio", "/audio/mine", "/api/audio-api.php", "action=my",
            "{\"success\":true,\"items\":[{\"audio_id\":2,\"title\":\"Tizita\"}]}");
        row("my author books", "/author/books", "/api/author-book-api.php", "action=my_author_books",
            "{\"success\":true,\"is_author\":true,\"items\":[{\"id\":8,\"title\":\"Alemnew\"}]}");
        row("messages inbox", "/messages", "/api/messages.php",
            "action=", "{\"success\":true,\"conversations\":[{\"other_user_id\":13,\"other_user_name\":\"Hanna\"}]}");
        row("notifications", "/notifications", "/api/notifications.php", "action=list",
            "{\"success\":true,\"notifications\":[{\"notification_id\":4,\"title\":\"New interest\"}]}");
        row("posts", "/posts", "/api/posts.php",
            "action=", "{\"success\":true,\"posts\":[{\"post_id\":1,\"user_id\":8,\"title\":\"Tizita\"}]}");
        // The upcoming events; the past ones are asked for after them.
        row("events", "/events", "/api/events.php",
            "include_past=", "{\"success\":true,\"events\":[{\"event_id\":6,\"title\":\"Book fair\"}]}");
        row("pdf library", "/pdfs/library", "/api/pdf-api.php", "action=library",
            "{\"success\":true,\"purchased\":[{\"resource_id\":2,\"title\":\"Fikir\"}]}");
        // The store's two tabs, each the list a bought PDF was opened from.
        row("pdf store", "/pdfs", "/api/pdf-api.php", "action=catalog",
            "{\"success\":true,\"resources\":[{\"resource_id\":2,\"title\":\"Fikir\"}]}");
        row("pdf store library", "/pdfs", "/api/pdf-api.php", "action=library",
            "{\"success\":true,\"purchased\":[{\"resource_id\":2,\"title\":\"Fikir\"}]}", "My library");
        row("reviews", "/reviews", "/api/reviews-api.php",
            "id=", "{\"success\":true,\"reviews\":[{\"review_id\":3,\"book_title\":\"Oromay\"}]}");
        row("reviewer studio", "/reviews/studio", "/api/reviewer-monetization-api.php",
            "action=", "{\"success\":true,\"is_monetized\":false}");
        row("authors", "/authors", "/api/app-pages-api.php", "action=authors",
            "{\"success\":true,\"items\":[{\"author_id\":9,\"name\":\"Haddis Alemayehu\"}]}");
        row("donations", "/donate-books", "/api/community-lists.php", "type=donate_books",
            "{\"success\":true,\"items\":[{\"title\":\"Old\",\"number_of_books\":4}]}");
        row("bulk sellers", "/bulk-sellers", "/api/community-lists.php", "type=bulk_sellers",
            "{\"success\":true,\"items\":[{\"id\":12,\"name\":\"Abebe\"}]}");
    }
    void listPagesLoadAgainQuietlyAfterAChangeAbove()
    {
        QFETCH(QString, location);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, list);
        QFETCH(QString, tab);
        const QString key = query.section(QLatin1Char('='), 0, 0);
        const QString value = query.section(QLatin1Char('='), 1);
        for (const bool fails : {false, true}) {
            WholeAppFixture f;
            f.serveAccount(true);
            int asked = 0;
            bool failing = false;
            const QJsonObject listReply = QJsonDocument::fromJson(list).object();
            f.service.on(path, [&asked, &failing, &key, &value, &listReply](const HttpRequest &request) {
                // Other requests of the page (the wallet's transactions) find nothing.
                if (request.queryValue(key) != value)
                    return HttpReply::json(
                        {{"success", true}, {"items", QJsonArray()}, {"transactions", QJsonArray()}});
                ++asked;
                return failing ? HttpReply::json({{"success", false}, {"message", "Service busy"}}, 503)
                               : HttpReply::json(listReply);
            });
            f.service.reply(QStringLiteral("/api/change.php"), {{"success", true}});
            f.start(true);
            f.app->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
            f.router().go(location);
            QPointer<QWidget> page = f.router().currentPage();
            QVERIFY(page);
            if (!tab.isEmpty())
                QVERIFY(clickTab(page, tab));
            StatusBody *body = nullptr;
            QTRY_VERIFY(body = shownStatusBody(page));
            QTRY_COMPARE(body->status(), BodyStatus::content);
            // The pages below it may ask the same (the PDF store under its library).
            const int askedBefore = asked;
            QVERIFY(askedBefore >= 1);
            QList<BodyStatus> shown;
            connect(body, &StatusBody::viewChanged, this, [&shown, body] { shown.append(body->status()); });

            // A page opened from the list sends a change, and Back returns.
            f.router().push(QStringLiteral("/about"));
            QTRY_VERIFY(f.router().currentPage() != page.data() && f.router().currentPage()->isVisible());
            const auto sent = runTask(f.container->get<ApiClient>()->post(QStringLiteral("/api/change.php")));
            QVERIFY(sent.value && sent.value->statusCode == 200);
            failing = fails;
            // Offscreen, the window can lose its activation on the way (the
            // authors and bulk sellers lists); the user's Back goes to it.
            f.app->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
            QTest::keyClick(f.app.get(), Qt::Key_Left, Qt::AltModifier);
            QTRY_COMPARE(f.router().currentPage(), page.data());

            QTRY_COMPARE(asked, askedBefore + 1);
            QTRY_COMPARE(f.service.answeredCount(path), f.service.requestCount(path));
            if (fails) {
                QTRY_COMPARE(currentSnackBarTone(f.app.get()), SnackBarTone::error);
                QVERIFY(!currentSnackBarText(f.app.get()).isEmpty());
            }
            QVERIFY2(!shown.contains(BodyStatus::loading), "the list showed its loading view");
            QVERIFY2(!shown.contains(BodyStatus::failure), "the list gave way to the error view");
            QCOMPARE(body->status(), BodyStatus::content);
        }
    }

    // An action on a card of a list (marked sold, approved, booked, voted)
    // reads the list again without its loading view, and the user keeps
    // their place: the card acted on stays where it was on screen with the
    // focus, on the control that acted while the card still has it; a card
    // that left the list gives the focus to the one now at its place.
    void anActionOnACardKeepsTheUsersPlace_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("control");
        // The dialog the action asks through, its button that goes on, and
        // the field typed into first: "" for none.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("acted");
        QTest::addColumn<QString>("focused");
        const QSize wide(1366, 768);
        const QSize narrow(800, 600);
        const auto row = [](const char *name, const char *location, QSize window, const char *control,
                            const char *acted, const char *focused, const char *dialog = "", const char *confirm = "",
                            const char *typed = "") {
            QTest::newRow(name) << QString::fromLatin1(location) << window << QString::fromLatin1(control)
                                << QString::fromLatin1(dialog) << QString::fromLatin1(confirm)
                                << QString::fromLatin1(typed) << QString::fromLatin1(acted)
                                << QString::fromLatin1(focused);
        };
        row("my listings", "/books/mine", wide, "listingMarkSold", "8", "8");
        row("my listings rows", "/books/mine", narrow, "listingMarkSold", "8", "8");
        row("my interests", "/books/interests", wide, "interestRemove", "8", "9");
        row("my interests rows", "/books/interests", narrow, "interestRemove", "8", "9");
        row("rental offers", "/rentals/mine", wide, "myRentalAvailability", "8", "8");
        row("rental offers rows", "/rentals/mine", narrow, "myRentalAvailability", "8", "8");
        row("rental requests", "/rentals/mine?tab=requests", wide, "rentalApprove", "8", "8", "rentalApproveDialog",
            "confirmButton");
        row("deals", "/deals", wide, "dealComplete", "8", "8");
        row("auctions", "/auctions", wide, "auctionBid", "8", "8", "bidDialog", "bidSubmit", "bidAmount");
        row("lottery", "/lottery", wide, "lotteryDrawBook", "8", "8");
        row("award", "/awards/5", wide, "awardVoteNow", "3/8", "3/8", "awardVoteConfirm", "confirmButton");
        row("delivery", "/delivery", wide, "deliveryReject", "8", "8", "rejectQuoteDialog", "rejectQuoteDecline");
        // The feed makes its cards as they come near the view.
        row("posts", "/posts", wide, "postLike", "2", "2");
    }
    void anActionOnACardKeepsTheUsersPlace()
    {
        QFETCH(QString, location);
        QFETCH(QSize, window);
        QFETCH(QString, control);
        QFETCH(QString, dialog);
        QFETCH(QString, confirm);
        QFETCH(QString, typed);
        QFETCH(QString, acted);
        QFETCH(QString, focused);
        WholeAppFixture f;
        f.serveAccount(true);
        const auto done = std::make_shared<bool>(false);
        serveCardActionPage(QString::fromLatin1(QTest::currentDataTag()), f.service, done);
        f.start(true);
        f.app->resize(window);
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        f.router().go(location);
        QPointer<QWidget> page = f.router().currentPage();
        QVERIFY(page);
        QWidget *item = nullptr;
        QTRY_VERIFY((item = shownListItem(page, acted)) != nullptr);
        QWidget *button = nullptr;
        QTRY_VERIFY((button = item->findChild<QWidget *>(control)) != nullptr && button->isVisible());
        // Reached from the keyboard, as Tab does: the list scrolls to it.
        button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        scrollWhole(item);
        QCoreApplication::processEvents();
        QVERIFY(item->isVisible() && button->isVisible());
        const QPoint place = item->mapTo(f.app.get(), QPoint(0, 0));
        QList<BodyStatus> shown;
        for (StatusBody *body : page->findChildren<StatusBody *>())
            connect(body, &StatusBody::viewChanged, this, [&shown, body] { shown.append(body->status()); });

        QTest::keyClick(button, Qt::Key_Space);
        if (!dialog.isEmpty()) {
            QWidget *asking = nullptr;
            QTRY_VERIFY((asking = shownTopLevel(dialog)) != nullptr);
            if (!typed.isEmpty()) {
                auto *field = asking->findChild<QWidget *>(typed)->findChild<QLineEdit *>();
                QTRY_COMPARE(QApplication::focusWidget(), field);
                QTest::keyClicks(field, QStringLiteral("2000"));
            }
            auto *goOn = asking->findChild<QPushButton *>(confirm);
            QVERIFY(goOn);
            goOn->setFocus(Qt::TabFocusReason);
            QTest::keyClick(goOn, Qt::Key_Space);
            QTRY_VERIFY(!shownTopLevel(dialog));
            // Offscreen, the window does not get its activation back by
            // itself when the dialog closes.
            f.app->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        }
        QTRY_VERIFY(*done);
        // The list read again after the action, and nothing left to answer.
        waitUntilQuiet(f.service);
        QTRY_COMPARE(f.service.answeredTotal(), f.service.requests().size());
        QVERIFY2(!shown.contains(BodyStatus::loading), "the list showed its loading view");
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && page->isAncestorOf(focus),
                 qPrintable(focus ? focus->metaObject()->className() + QStringLiteral(" ") + focus->objectName()
                                  : QStringLiteral("nothing")));
        QCOMPARE(listItemKeyOf(focus), focused);
        // Where a screen reader says what the user is on.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(focus);
        QVERIFY2(read && !read->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("the focus rests on an unnamed %1").arg(focus->metaObject()->className())));
        QWidget *now = shownListItem(page, focused);
        QVERIFY(now);
        if (focused == acted)
            QCOMPARE(now->mapTo(f.app.get(), QPoint(0, 0)), place);
        else
            QCOMPARE(now->mapTo(f.app.get(), QPoint(0, 0)).y(), place.y());
    }

    // Esc is no Back: on a page it does nothing, so a typed form keeps its
    // text, and an open drop-down list closes without the page going.
    void escapeStaysOnThePage_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("action");
        QTest::newRow("pushed page") << false << QStringLiteral("/home?again=1") << QString();
        QTest::newRow("typed form") << false << QStringLiteral("/login") << QStringLiteral("type");
        QTest::newRow("open list") << true << QStringLiteral("/books/sell") << QStringLiteral("list");
    }
    void escapeStaysOnThePage()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, location);
        QFETCH(QString, action);
        AppFixture f(signedIn);
        QTRY_COMPARE(f.status(), signedIn ? AuthStatus::Authenticated : AuthStatus::Unauthenticated);
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        f.router().push(location);
        QTRY_VERIFY(f.router().currentPage() && f.router().currentPage()->isVisible());
        QWidget *target = f.router().currentPage();
        QLineEdit *typed = nullptr;
        QComboBox *list = nullptr;
        if (action == QLatin1String("type")) {
            QTRY_VERIFY(
                (typed = f.app->findChild<QWidget *>(QStringLiteral("loginEmailField"))->findChild<QLineEdit *>()));
            typed->setFocus();
            QTest::keyClicks(typed, QStringLiteral("reader@kirubooks.test"));
            target = typed;
        } else if (action == QLatin1String("list")) {
            QTRY_VERIFY((list = f.router().currentPage()->findChild<QComboBox *>()));
            list->setFocus();
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
            target = list->view();
        } else {
            target->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target, Qt::Key_Escape);
        if (list)
            QTRY_VERIFY(!list->view()->isVisible());
        // Nothing else may happen: no condition to wait for, so a wrong
        // reaction gets a short moment to show itself.
        QTest::qWait(100);
        QCOMPARE(f.router().location(), location);
        QVERIFY(!openDialog(QStringLiteral("leavePageDialog")));
        QVERIFY(!f.app->findChild<QWidget *>(QStringLiteral("shellExitHint"))->isVisible());
        if (typed)
            QCOMPARE(typed->text(), QStringLiteral("reader@kirubooks.test"));
        // A second Esc, with nothing left to close, does nothing either.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.app.get(), Qt::Key_Escape);
        QTest::qWait(100);
        QCOMPARE(f.router().location(), location);
    }

    void noRedirectBeforeTheSessionCheckSettles_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("guest") << false;
        QTest::newRow("stored token") << true;
    }
    // No redirect while the session check runs; once it settles, the rules
    // apply to the location asked for.
    void noRedirectBeforeTheSessionCheckSettles()
    {
        QFETCH(bool, signedIn);
        // The secure store answers slowly, as a real keychain may.
        AppFixture f(signedIn, false, 0, 300);
        QCOMPARE(f.status(), AuthStatus::Loading);
        const QString notifications = QStringLiteral("/api/notifications.php");
        f.router().go(QStringLiteral("/notifications"));
        QCOMPARE(f.router().location(), QStringLiteral("/notifications"));
        QTRY_VERIFY(f.status() != AuthStatus::Loading);
        if (!signedIn) {
            QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fnotifications"));
            return;
        }
        QTRY_COMPARE(f.router().location(), QStringLiteral("/notifications"));
        QVERIFY(f.service.waitForRequests(notifications));
        for (const HttpRequest &request : f.service.requestsTo(notifications))
            QCOMPARE(request.bearerToken(), QStringLiteral("tok-7"));
    }

    // Back (Alt+Left) on a sign-in page with typed text asks before leaving.
    void backKeyAsksBeforeLeavingATypedForm()
    {
        AppFixture f(false);
        QTRY_COMPARE(f.status(), AuthStatus::Unauthenticated);
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        f.router().push(QStringLiteral("/login"));
        QLineEdit *email = nullptr;
        QTRY_VERIFY((email = f.app->findChild<QWidget *>(QStringLiteral("loginEmailField"))->findChild<QLineEdit *>()));
        email->setFocus();
        QTest::keyClicks(email, QStringLiteral("reader@kirubooks.test"));
        QTest::keySequence(email, QKeySequence::Back);
        QPointer<QDialog> dialog;
        QTRY_VERIFY((dialog = openDialog(QStringLiteral("leavePageDialog"))));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("stayButton")), Qt::LeftButton);
        QTRY_VERIFY(!dialog); // the answer has been taken
        QCOMPARE(f.router().location(), QStringLiteral("/login"));
        QCOMPARE(email->text(), QStringLiteral("reader@kirubooks.test"));
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));

        QTest::keySequence(email, QKeySequence::Back);
        QTRY_VERIFY((dialog = openDialog(QStringLiteral("leavePageDialog"))));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("confirmButton")), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
    }

    void reloadRunsTheUpdateCheckAgain()
    {
        AppFixture f(false);
        const QString version = QStringLiteral("/api/app-version.php");
        // The first check fails; by the next one a newer build is required.
        f.service.on(version, [&f, version](const HttpRequest &) {
            if (f.service.requestCount(version) == 1)
                return HttpReply::json({{"success", false}}, 503);
            return HttpReply::json({{"success", true},
                                    {"windows", QJsonObject{{"latest_version", "9.0.0"},
                                                            {"latest_build", 999999},
                                                            {"min_build", 1},
                                                            {"store_url", "https://kirubooks.com/download/windows"},
                                                            {"message", "Please install the new version."}}}});
        });
        QTRY_VERIFY(f.router().currentPage() && f.router().currentPage()->isVisible());
        QCOMPARE(f.service.requestCount(version), 1);

        QTest::mouseClick(f.app->findChild<QToolButton *>(QStringLiteral("pageNavReload")), Qt::LeftButton);
        QVERIFY(f.service.waitForRequests(version, 2));
        QWidget *card = nullptr;
        QTRY_VERIFY((card = f.app->findChild<QWidget *>(QStringLiteral("updateRequiredPage"))) && card->isVisible());
        QVERIFY(!f.router().currentPage()->isVisible());
    }

    // The version check does not hold the page back: the page at the start
    // location is built and asks for its data while the version request is
    // out, and binds the answer under the checking page, yet none of it is
    // painted before the version has answered.
    void thePageLoadsWhileTheVersionIsChecked()
    {
        FakeWebService service;
        const QString version = QStringLiteral("/api/app-version.php");
        const QString books = QStringLiteral("/api/books.php");
        service.on(version, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json(
                {{"success", true},
                 {"windows", QJsonObject{{"latest_version", "1.0.0"}, {"latest_build", 1}, {"min_build", 1}}}});
            // Long enough for a busy machine to show the page's content first,
            // within the check's own 8 s wait for an answer.
            reply.delayMs = 7000;
            return reply;
        });
        service.reply(books, {{"success", true},
                              {"books", QJsonArray{QJsonObject{{"book_id", 1}, {"title", "Oromay"}, {"price", 250}}}}});
        service.reply(QStringLiteral("/api/me.php"), {{"success", false}}, 401);
        TestContainer container(service.url());
        KiruBooksApp app(container.locator, nullptr, QStringLiteral("/books"));
        const QPointer<QWidget> page = app.router().currentPage();
        QVERIFY(page);
        int pagePaints = 0;
        int paintsBeforeTheVersion = 0;
        PaintWatch paints(qApp, [&](QWidget *widget, const QPaintEvent &) {
            if (!page || (widget != page && !page->isAncestorOf(widget)))
                return;
            ++pagePaints;
            if (service.answeredCount(version) == 0)
                ++paintsBeforeTheVersion;
        });
        app.resize(1280, 800);
        app.show();

        QVERIFY(service.waitForRequests(books, 1, 7000));
        // The list's status body: shown while it loads, hidden once the grid
        // draws the cards (a busy machine may have the cards in before the
        // body is first looked at).
        StatusBody *body = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(body = page->findChild<StatusBody *>(), 7000);
        QTRY_COMPARE_WITH_TIMEOUT(body->status(), BodyStatus::content, 7000);
        QCOMPARE(service.requestCount(version), 1);
        QCOMPARE(service.answeredCount(version), 0);
        QTRY_VERIFY_WITH_TIMEOUT(pagePaints > 0, 10000);
        QCOMPARE(service.answeredCount(version), 1);
        QCOMPARE(paintsBeforeTheVersion, 0);
    }

    void incompleteProfilesAreSentToCompletion()
    {
        AppFixture f(true, true);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/complete-profile"));
    }

    void bridgeHandsTheSessionToTheBrowser()
    {
        AppFixture f(true);
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        f.router().push(QStringLiteral("/webview?path=%2Fdashboard"));
        QTRY_COMPARE(f.opened().size(), 1);
        const QUrl handOff = f.opened().first();
        QCOMPARE(handOff.path(), QStringLiteral("/api/mobile-session.php"));
        const QUrlQuery query(handOff);
        QCOMPARE(query.queryItemValue(QStringLiteral("access_token")), QStringLiteral("tok-7"));
        QCOMPARE(query.queryItemValue(QStringLiteral("redirect"), QUrl::FullyDecoded), QStringLiteral("/dashboard"));
        // The transition page goes away again.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
        QVERIFY(!f.router().isShellCovered());
    }

    void aRefusedPdfLookupFallsBackToThePlainPage()
    {
        AppFixture f(true);
        f.service.reply(QStringLiteral("/api/pdf-stream-url.php"), {{"success", false}, {"message", "Not bought"}});
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        const auto opened = runTask(openSystemBrowserBridge(f.app.get(), QStringLiteral("read-pdf?id=4")));
        QCOMPARE(*opened.value, true);
        QCOMPARE(f.opened(), QList<QUrl>({QUrl(f.site("/read-pdf?id=4"))}));
    }

    void guestsOpenOnlyPublicPages()
    {
        AppFixture f(false);
        QTRY_COMPARE(f.status(), AuthStatus::Unauthenticated);
        f.router().push(QStringLiteral("/webview?path=%2Fwallet&public=1"));
        QTRY_COMPARE(f.opened(), QList<QUrl>({QUrl(f.site("/wallet"))}));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));

        // Without "public" the router asks for sign-in before any page is built.
        f.router().push(QStringLiteral("/webview?path=%2Fpricing"));
        QCOMPARE(f.router().location(), QStringLiteral("/login?next=%2Fpricing"));

        // Not signed in and no guests: nothing opens.
        QCOMPARE(*runTask(openSystemBrowserBridge(f.app.get(), QStringLiteral("/pricing"))).value, false);
        // A path that would leave the site opens nothing at all.
        QCOMPARE(*runTask(openSystemBrowserBridge(f.app.get(), QStringLiteral("//other.host/x"), true)).value, false);
    }

    void aVanishedTokenOpensNothingUnlessGuestsMayLook()
    {
        AppFixture f(true);
        QTRY_COMPARE(f.status(), AuthStatus::Authenticated);
        f.container->secureStore->values.clear();
        runTask(f.container->get<ApiClient>()->clearToken());
        QCOMPARE(*runTask(openSystemBrowserBridge(f.app.get(), QStringLiteral("/dashboard"))).value, false);
        QVERIFY(f.opened().isEmpty());
        QCOMPARE(*runTask(openSystemBrowserBridge(f.app.get(), QStringLiteral("/dashboard"), true)).value, true);
        QCOMPARE(f.opened(), QList<QUrl>({QUrl(f.site("/dashboard"))}));
    }

    void unknownAppPathsOpenTheWebsite()
    {
        AppFixture f(false);
        QTRY_COMPARE(f.status(), AuthStatus::Unauthenticated);
        f.router().go(QStringLiteral("/about-us?lang=am"));
        QTRY_COMPARE(f.opened(), QList<QUrl>({QUrl(f.site("/about-us?lang=am"))}));
        QTRY_COMPARE(f.router().location(), QStringLiteral("/home"));
    }
};

KIRU_TEST_MAIN(TestKiruBooksApp)
#include "tst_kiru_books_app.moc"
