// Where the keyboard's focus goes in the whole app when something closes,
// opens or scrolls around it: dialogs, sheets and menus that close, a snack
// bar that shows, Shift+Tab through a long grid, a start on a detail page.
// Driven by real key events on the window.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/snack_bar.h"
#include "features/auctions/presentation/pages/auctions_page.h"
#include "features/auctions/presentation/widgets/bid_dialog.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/books/presentation/pages/book_list_page.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "features/events/presentation/pages/event_detail_page.h"
#include "features/events/presentation/widgets/event_detail_body.h"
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

    void activate() const
    {
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }

    bool busy() const
    {
        const QList<LoadingView *> loading = app->findChildren<LoadingView *>();
        return std::any_of(loading.begin(), loading.end(), [](LoadingView *view) { return view->isVisible(); });
    }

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
            if (now)
                widgets.append(now);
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

} // namespace

class TestAppFocus : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

private:
};

KIRU_TEST_MAIN(TestAppFocus)
#include "tst_app_focus.moc"
