// Where the keyboard's focus goes in the whole app when something closes,
// opens or scrolls around it: dialogs, sheets and menus that close, a snack
// bar that shows, Shift+Tab through a long grid, a start on a detail page.
// Driven by real key events on the window.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <map>

#include "app/empty_form_send.h"
#include "app/route_locations.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/desktop/user_account_menu.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/snack_bar.h"
#include "features/auctions/presentation/pages/auctions_page.h"
#include "features/auctions/presentation/widgets/bid_dialog.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/books/presentation/pages/book_list_page.h"
#include "features/catalog/presentation/pages/catalog_app_list_page.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "features/events/presentation/pages/event_detail_page.h"
#include "features/events/presentation/widgets/event_detail_body.h"
#include "support/sample_app.h"
#include "support/sample_service_fixture.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kTenders = QStringLiteral("/api/tenders-api.php");

QJsonObject auctionRow(int id, const QString &title, int highest)
{
    return {{"tender_id", id}, {"book_title", title}, {"highest_bid", highest}, {"status", "active"}};
}

QJsonObject saleListing(int id)
{
    return {{"book_id", id},
            {"title", QStringLiteral("Listing %1").arg(id)},
            {"price", 100 + id},
            {"author_name", "Haddis Alemayehu"},
            {"location_city", "Addis Ababa"},
            {"category", "Fiction"}};
}

// Gives the window the activation that keyboard focus needs.
void activateWindowOf(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

bool showsLoading(const QWidget *window)
{
    const QList<LoadingView *> loading = window->findChildren<LoadingView *>();
    return std::any_of(loading.begin(), loading.end(), [](LoadingView *view) { return view->isVisible(); });
}

// The whole app signed in, with auctions, an event, listings and a
// listing's page to go to.
struct FocusApp : WholeAppFixture {
    FocusApp()
    {
        serveAccount(true);
        service.on(kTenders, [this](const HttpRequest &request) {
            if (request.method == "POST") {
                HttpReply reply = bidRefused ? HttpReply::json({{"success", false}, {"error", "Bid too low"}}, 400)
                                             : HttpReply::json({{"success", true}, {"bid_number", 42}});
                reply.delayMs = 200;
                return reply;
            }
            return HttpReply::json(
                {{"success", true},
                 {"tenders", QJsonArray{auctionRow(1, "Oromay", 1500), auctionRow(2, "Kebra Nagast", 800),
                                        auctionRow(3, "Tizita", 300)}}});
        });
        service.on(QStringLiteral("/api/events.php"), [this](const HttpRequest &) {
            return HttpReply::json({{"success", true},
                                    {"event", QJsonObject{{"event_id", 501},
                                                          {"title", "Poetry night"},
                                                          {"description", "Readings of new Amharic poetry."},
                                                          {"event_date", "2099-01-10 18:00:00"},
                                                          {"is_free", 1},
                                                          {"user_registered", registered}}}});
        });
        service.on(QStringLiteral("/api/event-attend.php"), [this](const HttpRequest &) {
            registered = !registered;
            HttpReply reply =
                HttpReply::json({{"success", true}, {"message", registered ? "Registered" : "Cancelled"}});
            reply.delayMs = 150;
            return reply;
        });
        QJsonArray books;
        for (int id = 1; id <= 48; ++id)
            books.append(saleListing(id));
        service.reply(QStringLiteral("/api/books.php"), {{"success", true}, {"books", books}, {"total", 48}});
        service.reply(QStringLiteral("/api/get_book_details.php"), {{"success", true}, {"book", saleListing(7)}});
    }

    void activate() const { activateWindowOf(app.get()); }
    bool busy() const { return showsLoading(app.get()); }

    QList<QPushButton *> bidButtons() const
    {
        QList<QPushButton *> shown;
        for (QPushButton *button : router().currentPage()->findChildren<QPushButton *>(QStringLiteral("auctionBid"))) {
            if (button->isVisible())
                shown.append(button);
        }
        std::sort(shown.begin(), shown.end(), [](QWidget *a, QWidget *b) {
            return a->mapToGlobal(QPoint(0, 0)).y() < b->mapToGlobal(QPoint(0, 0)).y();
        });
        return shown;
    }

    bool registered = false;
    bool bidRefused = false;
};

QString describeFocus(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), widget->accessibleName());
}

// Every widget that takes the focus while it lives.
struct FocusTrail {
    FocusTrail()
    {
        connection = QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget *, QWidget *now) {
            if (now) {
                widgets.append(now);
                steps << describeFocus(now) + QStringLiteral(" in ") +
                             (now->parentWidget() ? describeFocus(now->parentWidget()) : QString());
            }
        });
    }
    ~FocusTrail() { QObject::disconnect(connection); }

    QString walk() const
    {
        QStringList steps;
        for (const QPointer<QWidget> &widget : widgets)
            steps << (widget ? describeFocus(widget) : QStringLiteral("(gone)"));
        return steps.join(QStringLiteral(" > "));
    }

    // The ones inside `part` (the page bar), described.
    QStringList inside(const QWidget *part) const
    {
        QStringList found;
        for (const QPointer<QWidget> &widget : widgets) {
            if (widget && part->isAncestorOf(widget))
                found << describeFocus(widget);
        }
        return found;
    }

    QList<QPointer<QWidget>> widgets;
    QStringList steps;
    QMetaObject::Connection connection;
};

QWidget *shownPopup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (auto *sheet : window->findChildren<ModalBottomSheet *>()) {
            if (sheet->isVisible())
                return sheet;
        }
    }
    return nullptr;
}

// The page's first control a reader meets below its app bar.
QWidget *firstContentControl(QWidget *page)
{
    for (QWidget *candidate = page->nextInFocusChain(); candidate && candidate != page;
         candidate = candidate->nextInFocusChain()) {
        if (page->isAncestorOf(candidate) && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus) && candidate->objectName() != QLatin1String("appBarBack"))
            return candidate;
    }
    return nullptr;
}

QString accessibleNameOf(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// What is wrong with where the focus rests on the shown page, if anything:
// it is nowhere, outside the page (the page bar, the header), on the page's
// own Back (Space there leaves the page) or on a part a screen reader can
// name nothing of.
QString focusFault(const AppRouter &router)
{
    QWidget *page = router.currentPage();
    // The window's own (the offscreen platform may take the activation from
    // it while a page loads).
    QWidget *focus = page->window()->focusWidget();
    if (!focus)
        return QStringLiteral("nothing has the focus");
    if (focus != page && !page->isAncestorOf(focus)) {
        const QWidget *bar = focus->window()->findChild<QWidget *>(QStringLiteral("pageNavigationBar"));
        return (bar && bar->isAncestorOf(focus) ? QStringLiteral("on the page bar: ")
                                                : QStringLiteral("outside the page: ")) +
               describeFocus(focus);
    }
    if (focus->objectName() == QLatin1String("appBarBack"))
        return QStringLiteral("on the page's own Back");
    if (accessibleNameOf(focus).isEmpty())
        return QStringLiteral("on an unnamed part: ") + describeFocus(focus);
    return {};
}

} // namespace

class TestAppFocus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { m_sampleApps.clear(); }

    // A dialog, sheet or menu opened from the keyboard and closed: the
    // focus goes back to the control that opened it (the same auction's
    // "Bid" once the list has loaded again after a bid), never through the
    // page bar, and Space there opens it again instead of leaving the page.
    void closingGivesTheFocusBackToTheOpener_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("closing");
        QTest::newRow("bid placed") << "bid"
                                    << "amount and Enter";
        QTest::newRow("bid refused") << "bid"
                                     << "refused amount and Enter";
        QTest::newRow("bid dialog cancelled") << "bid"
                                              << "Esc";
        QTest::newRow("bid dialog's Cancel") << "bid"
                                             << "Cancel";
        QTest::newRow("filter applied") << "filter"
                                        << "Apply filters";
        QTest::newRow("filter sheet dismissed") << "filter"
                                                << "Esc";
        QTest::newRow("header menu closed") << "menu"
                                            << "Esc";
    }
    void closingGivesTheFocusBackToTheOpener()
    {
        QFETCH(QString, opener);
        QFETCH(QString, closing);
        FocusApp f;
        f.bidRefused = closing.startsWith(QLatin1String("refused"));
        f.start(true);
        auto *page = f.open<AuctionsPage>(QStringLiteral("/auctions"));
        f.activate();
        QTRY_COMPARE(f.bidButtons().size(), 3);
        const auto openerNow = [&]() -> QWidget * {
            if (opener == QLatin1String("bid"))
                return f.bidButtons().value(1);
            if (opener == QLatin1String("filter"))
                return page->findChild<QWidget *>(QStringLiteral("filterButton"));
            return f.app->findChild<QWidget *>(QStringLiteral("communityMenuButton"));
        };
        QWidget *first = openerNow();
        QVERIFY(first && first->isVisible());
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Space);
        QWidget *popup = nullptr;
        QTRY_VERIFY((popup = shownPopup()) != nullptr);

        // The keyboard is in it.
        QTRY_VERIFY(QApplication::activePopupWidget() == popup || popup->isAncestorOf(QApplication::focusWidget()));
        FocusTrail trail;
        if (closing == QLatin1String("Esc")) {
            QWidget *keys = QApplication::activePopupWidget();
            QTest::keyClick(keys ? keys : QApplication::focusWidget(), Qt::Key_Escape);
        } else if (closing.endsWith(QLatin1String("and Enter"))) {
            auto *dialog = qobject_cast<BidDialog *>(popup);
            QVERIFY(dialog);
            QLineEdit *amount = dialog->amountField()->lineEdit();
            QTRY_COMPARE(QApplication::focusWidget(), amount);
            QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(amount, QStringLiteral("1700"));
            QTest::keyClick(amount, Qt::Key_Return);
        } else {
            QList<QPushButton *> buttons = popup->findChildren<QPushButton *>();
            auto found = std::find_if(buttons.begin(), buttons.end(),
                                      [&](QPushButton *button) { return button->text() == closing; });
            QVERIFY(found != buttons.end());
            (*found)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(*found, Qt::Key_Space);
        }
        QTRY_VERIFY(!shownPopup());
        if (closing.endsWith(QLatin1String("and Enter"))) {
            // The list, the bid, the list again after a bid that went through.
            QTRY_COMPARE(f.service.answeredCount(kTenders), f.bidRefused ? 2 : 3);
            QTRY_VERIFY(!currentSnackBarText(f.app.get()).isEmpty());
        }
        QTRY_VERIFY(!f.busy());
        f.activate();
        QTRY_VERIFY2(QApplication::focusWidget() == openerNow(),
                     qPrintable(describeFocus(QApplication::focusWidget())));
        const QStringList onBar = trail.inside(f.app->findChild<QWidget *>(QStringLiteral("pageNavigationBar")));
        QVERIFY2(onBar.isEmpty(), qPrintable(onBar.join(QStringLiteral(", "))));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY((popup = shownPopup()) != nullptr);
        QCOMPARE(f.router().location(), QStringLiteral("/auctions"));
        QCOMPARE(f.router().currentPage(), page);
        QTRY_VERIFY(QApplication::activePopupWidget() == popup || popup->isAncestorOf(QApplication::focusWidget()));
        QWidget *keys = QApplication::activePopupWidget();
        QTest::keyClick(keys ? keys : QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!shownPopup());
    }

    // Starting the app on a location puts the focus where arriving there
    // from inside the app does: the page's title, not the page bar.
    void startingOnAPageFocusesItsTitle_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::newRow("listing") << "/books/7"
                                 << "Book details";
        QTest::newRow("event") << "/events/501"
                               << "Event";
        QTest::newRow("auctions") << "/auctions"
                                  << "Book auctions";
    }
    void startingOnAPageFocusesItsTitle()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        FocusApp f;
        f.container = std::make_unique<TestContainer>(f.service.url());
        f.container->storeToken(QStringLiteral("tok-7"));
        f.app = std::make_unique<KiruBooksApp>(f.container->locator, nullptr, location);
        f.app->resize(1280, 800);
        FocusTrail trail;
        f.app->show();
        f.activate();
        QTRY_VERIFY(f.router().currentPage() && f.router().currentPage()->isVisible());
        QTRY_VERIFY(!f.busy());
        QWidget *page = f.router().currentPage();
        // The offscreen platform takes the activation from the window when
        // the listing's related section drops its old content; activated
        // again, the window gives the focus back to its focused control.
        if (auto *listing = qobject_cast<BookDetailPage *>(page))
            QTRY_VERIFY(listing->relatedContent() && !listing->relatedContent()->isLoading());
        f.activate();
        QTRY_VERIFY2(QApplication::focusWidget() == pageTitleLabel(page), qPrintable(trail.walk()));
        QCOMPARE(pageTitleLabel(page)->text(), title);
        const QStringList onBar = trail.inside(f.app->findChild<QWidget *>(QStringLiteral("pageNavigationBar")));
        QVERIFY2(onBar.isEmpty(), qPrintable(onBar.join(QStringLiteral(", "))));
        // Tab goes on from the title into the page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(page->isAncestorOf(QApplication::focusWidget()));
    }

    // The update check covers the page while the app starts: its cover
    // keeps the focus instead of the page taking it back again and again
    // (each time a focus change a screen reader announces, with the window's
    // thread busy until the check ends), and the page's title takes the
    // focus once the cover goes.
    void theUpdateChecksCoverKeepsTheFocusUntilTheCheckEnds()
    {
        FocusApp f;
        f.service.on(QStringLiteral("/api/app-version.php"), [](const HttpRequest &) {
            HttpReply reply = HttpReply::json(
                {{"success", true},
                 {"windows", QJsonObject{{"latest_build", 1}, {"store_url", "https://kirubooks.com/get"}}}});
            reply.delayMs = 800;
            return reply;
        });
        f.container = std::make_unique<TestContainer>(f.service.url());
        f.container->storeToken(QStringLiteral("tok-7"));
        f.app = std::make_unique<KiruBooksApp>(f.container->locator, nullptr, QStringLiteral("/auctions"));
        f.app->resize(1280, 800);
        auto *cover = f.app->findChild<QWidget *>(QStringLiteral("updateCheckingPage"));
        QVERIFY(cover);
        QStringList takenUnderCover;
        const QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged, qApp, [&](QWidget *, QWidget *now) {
                QWidget *page = f.router().currentPage();
                if (now && cover->isVisible() && page && page->isAncestorOf(now))
                    takenUnderCover << describeFocus(now);
            });
        FocusTrail trail;
        f.app->show();
        f.activate();
        // The page is built and shown under the cover while the check runs.
        QTRY_VERIFY(f.router().currentPage() && f.router().currentPage()->isVisible());
        QVERIFY(cover->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(cover->isHidden(), 5000);
        QObject::disconnect(watch);
        QVERIFY2(takenUnderCover.size() <= 1, qPrintable(takenUnderCover.mid(0, 6).join(QStringLiteral(", "))));
        QWidget *page = f.router().currentPage();
        QTRY_VERIFY2(QApplication::focusWidget() == pageTitleLabel(page), qPrintable(trail.walk().right(400)));
        QCOMPARE(pageTitleLabel(page)->text(), QStringLiteral("Book auctions"));
    }

    // "Attend event" pressed from the keyboard at the window's bottom: the
    // event is read again and "Cancel attendance" takes the focus there
    // while the "Registered" bar shows; it stays whole on screen, clear of
    // the bar, so the next Space acts on a button the user sees.
    void aSnackBarLeavesTheFocusedControlInSight()
    {
        FocusApp f;
        f.start(true);
        auto *event = f.open<EventDetailPage>(QStringLiteral("/events/501"));
        f.activate();
        QTRY_VERIFY(event->body() && event->body()->attendanceButton() &&
                    event->body()->attendanceButton()->isVisible());
        QWidget *attend = event->body()->attendanceButton();
        // The window ends just under the button, where the bar shows.
        f.app->resize(1280, attend->mapTo(f.app.get(), QPoint(0, attend->height())).y() + 20);
        QTRY_VERIFY(f.app->height() - attend->mapTo(f.app.get(), QPoint(0, attend->height())).y() < 60);
        attend->setFocus(Qt::TabFocusReason);
        QTest::keyClick(attend, Qt::Key_Space);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Registered"));
        QTRY_VERIFY(event->body() && event->body()->attendanceText() == QStringLiteral("Cancel attendance"));
        QWidget *cancel = event->body()->attendanceButton();
        QTRY_COMPARE(QApplication::focusWidget(), cancel);
        auto *bar = f.app->findChild<QWidget *>(QStringLiteral("snackBar"));
        QVERIFY(bar && bar->isVisible());
        const auto cancelBox = [&] { return QRect(cancel->mapTo(f.app.get(), QPoint(0, 0)), cancel->size()); };
        QTRY_VERIFY(!cancelBox().intersects(bar->geometry()) && f.app->rect().contains(cancelBox()));
        QCOMPARE(cancel->visibleRegion().boundingRect(), cancel->rect());
        QCOMPARE(f.service.requestCount(QStringLiteral("/api/event-attend.php")), 1);
    }

    // Shift+Tab back from the last card of a grid three screens long: every
    // card in turn, row by row, then the search row, then the list's own
    // bar, never the bar's "Sell" between rows; each control whole on
    // screen and clear of the bar pinned over the cards.
    void shiftTabWalksTheGridBackInVisualOrder()
    {
        FocusApp f;
        f.start(true);
        auto *list = f.open<BookListPage>(QStringLiteral("/books"));
        f.activate();
        auto *grid = list->findChild<QAbstractScrollArea *>(QStringLiteral("booksGrid"));
        QVERIFY(grid);
        QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 2 * grid->viewport()->height());
        auto *appBar = grid->viewport()->findChild<QWidget *>(QStringLiteral("kiruAppBar"), Qt::FindDirectChildrenOnly);
        QVERIFY(appBar);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        CatalogBookCard *last = nullptr;
        QTRY_VERIFY((last = static_cast<CatalogGridView *>(grid)->cardAt(47)) && last->isVisible());
        last->setFocus(Qt::TabFocusReason);

        QStringList walk{last->accessibleName()};
        QStringList problems;
        for (int step = 0; step < 60; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            walk << (now->accessibleName().isEmpty() ? now->objectName() : now->accessibleName());
            if (grid->viewport()->isAncestorOf(now) && !appBar->isAncestorOf(now)) {
                const QRect box(now->mapTo(grid->viewport(), QPoint(0, 0)), now->size());
                const int clearTop = appBar->isVisible() ? appBar->geometry().bottom() + 1 : 0;
                if (box.top() < clearTop || box.bottom() >= grid->viewport()->height())
                    problems << QStringLiteral("%1 not whole in sight: %2..%3 under a bar to %4")
                                    .arg(walk.last())
                                    .arg(box.top())
                                    .arg(box.bottom())
                                    .arg(clearTop);
            }
            if (appBar->isAncestorOf(now))
                break;
        }
        QStringList expected;
        for (int id = 48; id >= 1; --id)
            expected << QStringLiteral("Listing %1, ETB %2").arg(id).arg(100 + id);
        QCOMPARE(walk.mid(0, 48), expected);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // After the cards, the search row's controls, then the bar's.
        const QStringList rest = walk.mid(48);
        QVERIFY2(rest.size() >= 2 && appBar->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(rest.join(QStringLiteral(" < "))));
        QVERIFY(!rest.first().contains(QStringLiteral("Sell")));
    }

    // Every page opened from inside the app, by a card, a link or a button
    // of another page, from the keyboard or the mouse: the focus goes to
    // its title or a control of its content; never to the page bar, the
    // page's own Back (where Space leaves it again), an unnamed part or
    // nowhere. A row for each route of the tables (pushed over a page whose
    // card has the focus, as a card opens it), and one for each way to a
    // page pushed ready-built by another page.
    void everyPageOpenedFromInsideTakesTheFocus_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("page");
        for (const QString &location : tableLocations()) {
            for (const bool signedIn : {true, false}) {
                const QString row = location + (signedIn ? QStringLiteral(", signed in") : QStringLiteral(", guest"));
                QTest::newRow(qPrintable(row)) << "push" << location << signedIn << QString();
            }
        }
        QTest::newRow("a presale order: Enter on its row")
            << "order"
            << "/my-presale-orders" << true << "myPresaleOrderDetailPage";
        QTest::newRow("an unpaid order's payment: Space on Pay now")
            << "pay now"
            << "/my-presale-orders" << true << "presalePayPage";
        QTest::newRow("a presale: Enter on its card") << "presale"
                                                      << "/presales" << true << "presaleDetailPage";
        QTest::newRow("its payment: Space on Place order") << "place order"
                                                           << "/presales" << true << "presalePayPage";
        QTest::newRow("a draw: Space on its tile") << "draw"
                                                   << "/lottery" << true << "lotteryDetailPage";
        QTest::newRow("a rental's deposit: a click on Request rental") << "deposit"
                                                                       << "/rentals/302" << true << "rentalDepositPage";
    }
    void everyPageOpenedFromInsideTakesTheFocus()
    {
        QFETCH(QString, way);
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        QFETCH(QString, page);
        // The routes one after another in one app; each other way in a
        // fresh one (an order placed or paid changes the lists).
        std::unique_ptr<SampleApp> fresh;
        if (way != QLatin1String("push"))
            fresh = std::make_unique<SampleApp>(signedIn);
        SampleApp &f = fresh ? *fresh : sampleApp(signedIn);
        f.activate();
        if (way == QLatin1String("push")) {
            f.settleAt(QStringLiteral("/community"));
            QWidget *card = firstContentControl(f.router().currentPage());
            QVERIFY(card);
            f.activate();
            card->setFocus(Qt::TabFocusReason);
            appPush(card, location);
        } else {
            f.settleAt(location);
            openBy(f, way);
        }
        if (!page.isEmpty())
            QTRY_COMPARE(f.router().currentPage()->objectName(), page);
        f.settle();
        QTRY_VERIFY2(focusFault(f.router()).isEmpty(),
                     qPrintable(f.router().location() + QStringLiteral(": ") + focusFault(f.router())));
    }

    // The forms of pages opened from inside (a presale's order form, a
    // rental's deposit), sent empty from the keyboard:
    // a refusal leads the focus to the first refused field, in sight, as on
    // every route.
    void everyFormOpenedFromInsideLeadsARefusalToItsField_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::newRow("a presale's order form") << "presale"
                                                << "/presales"
                                                << "presaleDetailPage";
        QTest::newRow("a rental's deposit") << "deposit"
                                            << "/rentals/302"
                                            << "rentalDepositPage";
    }
    void everyFormOpenedFromInsideLeadsARefusalToItsField()
    {
        QFETCH(QString, way);
        QFETCH(QString, location);
        QFETCH(QString, page);
        SampleApp f(true);
        f.settleAt(location);
        openBy(f, way);
        QTRY_COMPARE(f.router().currentPage()->objectName(), page);
        f.settle();
        QTRY_VERIFY(shownSubmit(f.router().currentPage()));
        QVERIFY(f.activate());
        sendEmptyForm(f.app.get(), f.router().currentPage(), [&f] {
            const QList<httpkit::HttpRequest> &requests = f.sample.server.requests();
            return std::count_if(requests.begin(), requests.end(),
                                 [](const httpkit::HttpRequest &request) { return request.method != "GET"; });
        });
    }

    // The control that had the focus goes from a page that stays: the
    // refund form gives way to its banner, a draw's "Book free ticket"
    // goes once the ticket is booked. The focus goes to the nearest named
    // control left (the draw's tile), else to the page's title; never to an
    // unnamed part (a ring round the whole body), the page's own Back or
    // nowhere.
    void theFocusOfAControlThatGoesLandsOnANamedControlOrTheTitle_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refund form replaced by its banner") << "refund"
                                                            << "appBarTitle";
        QTest::newRow("a booked draw's button") << "book"
                                                << "lotteryDrawTile";
    }
    void theFocusOfAControlThatGoesLandsOnANamedControlOrTheTitle()
    {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        SampleApp f(true);
        FocusTrail trail;
        if (control == QLatin1String("refund")) {
            requestRefund(f);
        } else {
            // The lottery as the community hub opens it.
            f.settleAt(QStringLiteral("/community"));
            QWidget *entry = nullptr;
            for (QWidget *widget : f.router().currentPage()->findChildren<QWidget *>()) {
                if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
                    accessibleNameOf(widget).startsWith(QLatin1String("Free book giveaways")))
                    entry = widget;
            }
            QVERIFY(entry);
            f.activate();
            entry->setFocus(Qt::TabFocusReason);
            QTest::keyClick(entry, Qt::Key_Return);
            QTRY_COMPARE(f.router().currentPage()->objectName(), QStringLiteral("lotteryPage"));
            f.settle();
            auto *book = f.shown<QPushButton>(QStringLiteral("lotteryDrawBook"));
            QVERIFY(book);
            QPointer<QWidget> tile = book->parentWidget();
            while (tile && tile->objectName() != QLatin1String("lotteryDrawTile"))
                tile = tile->parentWidget();
            QVERIFY(tile);
            const QString draw = accessibleNameOf(tile);
            trail.steps.clear();
            f.activate();
            book->setFocus(Qt::TabFocusReason);
            QTest::keyClick(book, Qt::Key_Space);
            // The list loads again, the draw's tile says the ticket's number.
            QTRY_VERIFY(!currentSnackBarText(f.app.get()).isEmpty());
            f.settle();
            QTRY_VERIFY2(f.app->focusWidget() &&
                             f.app->focusWidget()->objectName() == QLatin1String("lotteryDrawTile") &&
                             accessibleNameOf(f.app->focusWidget()) == draw,
                         qPrintable(trail.steps.join(QStringLiteral(" > "))));
        }
        f.settle();
        QTRY_VERIFY2(focusFault(f.router()).isEmpty(), qPrintable(focusFault(f.router()) + QStringLiteral("\n") +
                                                                  trail.steps.join(QStringLiteral(" > "))));
        QCOMPARE(f.app->focusWidget()->objectName(), expected);
        QVERIFY2(trail.inside(f.app->findChild<QWidget *>(QStringLiteral("pageNavigationBar"))).isEmpty(),
                 qPrintable(trail.steps.join(QStringLiteral(" > "))));
    }

    // A page left while a dialog has the keyboard (the leave question the
    // page asked, which a window manager deactivates a moment after the
    // page has gone): the page below takes the focus as it arrives, once
    // the window has the keyboard back, never the page bar.
    void aPageShownWhileADialogHasTheKeysTakesTheFocusAfter()
    {
        SampleApp f(true);
        f.settleAt(QStringLiteral("/wallet"));
        QPointer<QWidget> wallet = f.router().currentPage();
        f.press(QStringLiteral("walletDepositButton"), Qt::Key_Space);
        QTRY_COMPARE(f.router().currentPage()->objectName(), QStringLiteral("walletDepositPage"));
        f.settle();

        QDialog question(f.app.get());
        auto *answer = new QPushButton(QStringLiteral("Discard"), &question);
        question.show();
        question.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&question));
        answer->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), answer);
        FocusTrail trail;
        f.router().pop();
        QTRY_COMPARE(f.router().currentPage(), wallet.data());
        f.settle();
        question.hide();
        QVERIFY(f.activate());
        f.settle();
        // Qt gives the window's own choice (the page bar's Back) first as the
        // window activates; the page takes it in the same turn.
        QTRY_VERIFY2(focusFault(f.router()).isEmpty(),
                     qPrintable(focusFault(f.router()) + QStringLiteral("\n") + trail.walk()));
        QVERIFY(wallet->isAncestorOf(QApplication::focusWidget()));
    }

    // Logout from the account menu takes the menu away: the focus goes to
    // "Sign In" in its place (or the page's title), and Tab goes on from
    // there, not from the page bar.
    void logoutLeavesTheFocusOnSignIn_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("Enter on Logout") << true;
        QTest::newRow("a click on Logout") << false;
    }
    void logoutLeavesTheFocusOnSignIn()
    {
        QFETCH(bool, keyboard);
        SampleApp f(true);
        f.settleAt(QStringLiteral("/books"));
        QWidget *page = f.router().currentPage();
        auto *menu = f.shown<UserAccountMenu>(QStringLiteral("userAccountMenu"));
        QVERIFY(menu);
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Space);
        QTRY_VERIFY(menu->isOpen());
        auto *logout = menu->panel()->findChild<QPushButton *>(QStringLiteral("accountActionLogout"));
        QVERIFY(logout);
        FocusTrail trail;
        if (keyboard) {
            logout->setFocus(Qt::TabFocusReason);
            QTest::keyClick(logout, Qt::Key_Return);
        } else {
            QTest::mouseClick(logout, Qt::LeftButton);
        }
        QWidget *signIn = nullptr;
        QTRY_VERIFY((signIn = f.shown(QStringLiteral("headerSignIn"))) != nullptr);
        f.activate();
        QTRY_VERIFY2(QApplication::focusWidget() == signIn || QApplication::focusWidget() == pageTitleLabel(page),
                     qPrintable(trail.steps.join(QStringLiteral(" > "))));
        QCOMPARE(f.router().currentPage(), page);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next);
        QVERIFY2(!f.app->findChild<QWidget *>(QStringLiteral("pageNavigationBar"))->isAncestorOf(next),
                 qPrintable(describeFocus(next)));
    }

    // A snack bar never covers the header, the page bar or the page's
    // title: it lifts above a focused control smaller than its view, and
    // stays at the bottom over one as tall as its view (a card of a short
    // window) or when the focus is at the top (the title, after a refund
    // request).
    void aSnackBarNeverCoversTheHeaderNorTheTitle_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::newRow("after a refund request") << "refund";
        QTest::newRow("over a card taller than the list's view") << "tall card";
    }
    void aSnackBarNeverCoversTheHeaderNorTheTitle()
    {
        QFETCH(QString, scene);
        std::unique_ptr<SampleApp> sampled;
        std::unique_ptr<FocusApp> faked;
        QWidget *window = nullptr;
        if (scene == QLatin1String("refund")) {
            sampled = std::make_unique<SampleApp>(true);
            requestRefund(*sampled);
            window = sampled->app.get();
        } else {
            faked = std::make_unique<FocusApp>();
            faked->start(true);
            auto *list = faked->open<BookListPage>(QStringLiteral("/books"));
            faked->activate();
            faked->app->resize(1280, 500);
            auto *grid = list->findChild<CatalogGridView *>(QStringLiteral("booksGrid"));
            QVERIFY(grid);
            QTRY_VERIFY(grid->cardAt(0) && grid->cardAt(0)->isVisible());
            QWidget *card = grid->cardAt(0);
            QTRY_VERIFY(card->height() >= grid->viewport()->height());
            card->setFocus(Qt::TabFocusReason);
            showSnackBar(list, QStringLiteral("Added to your interests"));
            window = faked->app.get();
        }
        QWidget *bar = nullptr;
        QTRY_VERIFY((bar = window->findChild<QWidget *>(QStringLiteral("snackBar"))) && bar->isVisible());
        QCoreApplication::processEvents();
        const AppRouter &router = sampled ? sampled->router() : faked->router();
        QLabel *title = pageTitleLabel(router.currentPage());
        QVERIFY(title);
        const auto boxOf = [window](const QWidget *widget) {
            return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        };
        QStringList covered;
        for (const QWidget *part : {window->findChild<QWidget *>(QStringLiteral("websiteDesktopHeader")),
                                    window->findChild<QWidget *>(QStringLiteral("pageNavigationBar")),
                                    static_cast<QWidget *>(title->parentWidget())}) {
            QVERIFY(part && part->isVisible());
            if (boxOf(part).intersects(bar->geometry()))
                covered << part->objectName();
        }
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
        QCOMPARE(bar->geometry().bottom(), window->height() - 16 - 1);
    }

private:
    // One app per sign-in state, going from route to route.
    SampleApp &sampleApp(bool signedIn)
    {
        std::unique_ptr<SampleApp> &app = m_sampleApps[signedIn];
        if (!app)
            app = std::make_unique<SampleApp>(signedIn);
        return *app;
    }

    // Opens the sample account's paid order and asks for a refund with the
    // reason it offers, from the keyboard.
    static void requestRefund(SampleApp &f)
    {
        f.settleAt(QStringLiteral("/my-presale-orders"));
        openBy(f, QStringLiteral("order"));
        QTRY_COMPARE(f.router().currentPage()->objectName(), QStringLiteral("myPresaleOrderDetailPage"));
        f.settle();
        f.press(QStringLiteral("presaleRequestRefund"), Qt::Key_Space);
        QTRY_VERIFY(f.shown(QStringLiteral("presaleRefundRequested")));
        QTRY_VERIFY(currentSnackBarText(f.app.get()).startsWith(QLatin1String("Refund request submitted")));
        QVERIFY(!f.shown(QStringLiteral("presaleRequestRefund")));
    }

    // Opens a page that another page pushes ready-built, as a user does.
    static void openBy(SampleApp &f, const QString &way)
    {
        auto *list = qobject_cast<CatalogAppListPage *>(f.router().currentPage());
        if (way == QLatin1String("presale") || way == QLatin1String("place order")) {
            QVERIFY(list);
            QTRY_VERIFY(list->grid() && list->grid()->cardAt(0) && list->grid()->cardAt(0)->isVisible());
            QWidget *card = list->grid()->cardAt(0);
            f.activate();
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_Return);
            if (way == QLatin1String("presale"))
                return;
            f.type(QStringLiteral("presaleRecipient"), QStringLiteral("Sample Reader"));
            f.type(QStringLiteral("presalePhone"), QStringLiteral("0911223344"));
            f.type(QStringLiteral("presaleAddress"), QStringLiteral("Bole, Addis Ababa"));
            f.press(QStringLiteral("presaleTerms"), Qt::Key_Space);
            f.press(QStringLiteral("presalePlaceOrder"), Qt::Key_Space);
        } else if (way == QLatin1String("order") || way == QLatin1String("pay now")) {
            // The sample account's first order is paid, its second unpaid.
            const int index = way == QLatin1String("order") ? 0 : 1;
            QVERIFY(list);
            QTRY_VERIFY(list->rowTiles().size() > index);
            QWidget *row = list->rowTiles().at(index);
            QWidget *control = row->focusPolicy() & Qt::TabFocus ? row : firstContentControl(row);
            QVERIFY(control);
            f.activate();
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_Return);
            if (way == QLatin1String("pay now"))
                f.press(QStringLiteral("presaleOrderPay"), Qt::Key_Space);
        } else if (way == QLatin1String("draw")) {
            f.press(QStringLiteral("lotteryDrawTile"), Qt::Key_Space);
        } else if (way == QLatin1String("deposit")) {
            QWidget *request = nullptr;
            QTRY_VERIFY((request = f.shown(QStringLiteral("rentalRequest"))) != nullptr);
            f.activate();
            QTest::mouseClick(request, Qt::LeftButton);
        } else {
            QFAIL(qPrintable(QStringLiteral("no way called ") + way));
        }
    }

    std::map<bool, std::unique_ptr<SampleApp>> m_sampleApps;
};

KIRU_TEST_MAIN(TestAppFocus)
#include "tst_app_focus.moc"
