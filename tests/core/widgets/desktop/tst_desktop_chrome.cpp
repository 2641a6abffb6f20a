/*
 * Tests the desktop window's header, menus, search box and footer by driving real widgets against
 * a scripted web service. Most tests build a ChromeFixture, which sets the service's answers,
 * starts the app signed in or as a guest and waits for the version check; they then click or type,
 * and read back widgets, the router's location and the service's request counts. Tests of a single
 * widget skip the app and, where services matter, install their own ServiceLocator through an
 * AppServicesScope. Because sign-in, layout, focus and network answers arrive through the event
 * loop, such results are polled with QTRY macros, while plain checks mark what must hold at once.
 * Helpers find widgets, walk the accessibility tree and measure pixels in grabbed images.
 */
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "app/kiru_books_app.h"
#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/main_shell.h"
#include "core/session/account_session.h"
#include "core/session/unread_counts.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/desktop/community_dropdown_menu.h"
#include "core/widgets/desktop/compact_desktop_header.h"
#include "core/widgets/desktop/header_nav_entries.h"
#include "core/widgets/desktop/header_search_bar.h"
#include "core/widgets/desktop/header_search_dropdown.h"
#include "core/widgets/desktop/user_account_menu.h"
#include "core/widgets/desktop/website_desktop_footer.h"
#include "core/widgets/desktop/website_desktop_header.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/horizontal_scroll_row.h"
#include "core/widgets/keyboard_focus.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "support/fake_web_service.h"
#include "support/snapshot.h"
#include "support/test_container.h"
#include "support/test_main.h"
#include "support/tool_tip_text.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// `name` counts only for a reader: an author gets a fixed name whatever is passed. Left out, a
// reader's full_name is the empty string, which the initial "U" check relies on.
QJsonObject userReply(bool isAuthor, const QString &name = {})
{
    return {{"success", true},
            {"user", QJsonObject{{"user_id", 7},
                                 {"email", "reader@kirubooks.test"},
                                 {"phone", "0911223344"},
                                 {"full_name", isAuthor ? "Abebe Bikila" : name},
                                 {"is_author", isAuthor},
                                 {"can_list_rental_books", isAuthor},
                                 {"needs_profile", false}}}};
}

// The root view on a fake web service with an up-to-date policy.
struct ChromeFixture {
    // The steps run in order: the service's answers first, then the container on its address, then
    // the token, then the app, so the app finds its answers and its token in place from its first
    // request on.
    explicit ChromeFixture(bool signedIn, bool isAuthor = false, int width = 1280, const QString &name = {})
    {
        // The handler runs after this constructor has returned, so it captures by value; a
        // reference to `name` could dangle. The body is the same for a guest, and only the 401
        // status tells the app that nobody is signed in.
        service.on("/api/me.php", [=](const HttpRequest &) {
            return HttpReply::json(userReply(isAuthor, name), signedIn ? 200 : 401);
        });
        service.reply("/api/notifications.php", {{"success", true}, {"notifications", QJsonArray()}});
        service.reply("/api/logout.php", {{"success", true}});
        service.reply("/api/app-version.php",
                      {{"success", true},
                       {"windows", QJsonObject{{"latest_build", 1}, {"store_url", "https://kirubooks.com/get"}}}});
        container = std::make_unique<TestContainer>(service.url());
        // Without a stored token the app starts as a guest; the token goes in before the app
        // exists.
        if (signedIn)
            container->storeToken("tok-7");
        app = std::make_unique<KiruBooksApp>(container->locator);
        app->resize(width, 800);
        app->show();
        // The chrome lies under the checking page, out of the keyboard's
        // reach, until the version check ends.
        QTRY_VERIFY(!app->findChild<AppUpdateGate *>()->isChecking());
    }

    // Searches the app's whole widget tree afresh and gives null when nothing matches. Tests that
    // wait for a widget call it inside the QTRY condition, so one that is created or replaced
    // later is still picked up.
    template <typename T> T *find(const char *name = nullptr) const
    {
        return name ? app->findChild<T *>(name) : app->findChild<T *>();
    }
    AuthStatus status() const { return container->get<AuthBloc>()->state().status; }

    // Members are destroyed in reverse order: the app goes first, then the container whose locator
    // it was built on, and last the service. Reordering them would let the app outlive what it
    // uses.
    FakeWebService service;
    std::unique_ptr<TestContainer> container;
    std::unique_ptr<KiruBooksApp> app;
};

// One constant for both setting the handler and counting requests, so the two can't drift apart.
const QString kSuggestions = QStringLiteral("/api/search-suggestions.php");

// An empty `url` makes a suggestion that has no page of its own; choosing it leads to a search for
// its text.
QJsonObject suggestion(const QString &text, const QString &type, const QString &url)
{
    return {{"text", text}, {"type", type}, {"url", url}, {"subtitle", ""}};
}

// Reads the full text rather than the painted one, so a row cut short with an ellipsis still
// compares equal. The closing "See all results" row is included.
QStringList rowTexts(const HeaderSearchBar *search)
{
    QStringList texts;
    for (QWidget *row : search->dropdown()->rows())
        texts.append(row->findChild<ElidedLabel *>("rowText")->fullText());
    return texts;
}

// A guest's wide header with its search box focused, on a service that
// answers suggestions with `reply`.
HeaderSearchBar *focusedSearch(ChromeFixture &fixture, std::function<HttpReply(const HttpRequest &)> reply)
{
    // The handler is in place before the box gets the focus, so no request can arrive ahead of it.
    fixture.service.on(kSuggestions, std::move(reply));
    QApplication::setActiveWindow(fixture.app.get());
    // QVERIFY returns without a value and so can't be used in a function with a result. These
    // helpers report a timeout as null, and the calling test asserts on it.
    if (!QTest::qWaitForWindowActive(fixture.app.get()))
        return nullptr;
    HeaderSearchBar *search = nullptr;
    // The lambda assigns `search` on each poll, so after success it holds the widget that was
    // found visible.
    if (!QTest::qWaitFor([&] { return (search = fixture.find<HeaderSearchBar>()) && search->isVisible(); }))
        return nullptr;
    search->field()->setFocus();
    return search;
}

// Answers the same whatever the query is. One entry has an address and the other has none, so both
// ways of opening a suggestion can be tested from one answer.
HttpReply twoSuggestions(const HttpRequest &)
{
    return HttpReply::json({{"suggestions", QJsonArray{suggestion("Oromay", "book", "/book.php?id=12"),
                                                       suggestion("Bealu Girma", "author", "")}}});
}

// The names a screen reader finds under a node, the shown ones only.
QStringList accessibleNames(QAccessibleInterface *iface)
{
    QStringList names;
    // An invisible node ends the walk for its whole subtree, so the entries of a closed panel
    // don't count even if they exist as objects. A null child is skipped the same way.
    if (!iface || iface->state().invisible)
        return names;
    // A node comes before its children, and empty or repeated names are kept; callers only ask
    // whether a name is contained.
    names << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i)
        names << accessibleNames(iface->child(i));
    return names;
}

// QApplication::focusWidget() is null while no window of the application is active, so tests that
// check the focus call this first.
bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A guest's header search showing the two suggestions for `typed` (null when
// they never showed).
HeaderSearchBar *searchShowingTwo(ChromeFixture &guest, const char *typed)
{
    // Chains three waits, each giving null on a timeout: the guest state, the visible search box
    // and the shown dropdown. `typed` needs more than one letter, since a single letter sends no
    // request and the dropdown would never open.
    if (!QTest::qWaitFor([&] { return guest.status() == AuthStatus::Unauthenticated; }))
        return nullptr;
    HeaderSearchBar *search = focusedSearch(guest, twoSuggestions);
    if (!search)
        return nullptr;
    typeText(search->field(), typed);
    return QTest::qWaitFor([search] { return search->isDropdownShown(); }) ? search : nullptr;
}

// A fixed unread message count for a menu outside the app.
class FixedUnreadCounts : public UnreadCounts {
public:
    // Only messages are unread here, so a badge that appears must come from messageCount().
    int notificationCount() const override { return 0; }
    int messageCount() const override { return 3; }
};

// The relative luminance of a colour, for contrast ratios.
qreal luminance(const QColor &colour)
{
    // Undoes the sRGB curve for one channel in the range 0 to 1: a straight line for very dark
    // values, a power above them. The weights below add up to 1, so black gives 0 and white gives
    // 1.
    const auto channel = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. The result
    // runs from 1 for equal luminance to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Where a widget lies in its window.
QRect inWindow(const QWidget *widget)
{
    // Puts widgets with different parents into one coordinate system, so their edges can be
    // compared with each other and with a grab of the window.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The box of the opaque pixels of an image in a colour (within a
// tolerance); a faint fill over a see-through picture reads as its full colour.
QRect pixelsOf(const QImage &image, const QColor &colour)
{
    // Starts as a null rectangle, which uniting with a pixel replaces by that pixel. When nothing
    // matches it stays null, and callers see isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Each channel may be off by up to 39, which takes in the softened edges of text. For
            // a red of 138, values from 99 to 177 match. The alpha test drops pixels that are
            // mostly see-through.
            if (p.alpha() > 200 && qAbs(p.red() - colour.red()) < 40 && qAbs(p.green() - colour.green()) < 40 &&
                qAbs(p.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// Each private slot is a test, and a slot ending in `_data` supplies the rows for the test of the
// same name. The class has no members: each test builds its own fixture or widgets, so no widget
// state carries over from one to the next.
class TestDesktopChrome : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guestAndSignedInRightEnds()
    {
        ChromeFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        // The null check comes first because the button may not exist yet on the early polls.
        QTRY_VERIFY(guest.find<QPushButton>("headerSignIn") && guest.find<QPushButton>("headerSignIn")->isVisible());
        QVERIFY(guest.find<QPushButton>("headerSignUp"));
        QVERIFY(!guest.find<UserAccountMenu>());
        saveSnapshot(guest.app.get(), "header_1280_guest");

        ChromeFixture reader(true);
        QTRY_VERIFY(reader.find<UserAccountMenu>());
        UserAccountMenu *menu = reader.find<UserAccountMenu>();
        // The fixture was given no name, so the label is empty and the initial in the panel falls
        // back to "U".
        QCOMPARE(reader.find<QLabel>("accountMenuName")->text(), QString(""));
        menu->togglePanel();
        QVERIFY(menu->isOpen());
        QCOMPARE(menu->panel()->findChild<QLabel *>("accountInitial")->text(), QString("U"));
        // These are the counts for a reader who is not an author; the author test expects more of
        // both.
        QCOMPARE(menu->panel()->findChildren<QPushButton *>("accountLinkRow").size(), 14);
        QCOMPARE(menu->panel()->findChildren<QLabel *>("accountSectionLabel").size(), 4);
        QVERIFY(!menu->panel()->findChild<QWidget *>("accountMessagesBadge")->isVisible());

        // Follows the logout all the way round: the click must change the sign-in state, and the
        // header must then offer the sign-in button again.
        QTest::mouseClick(menu->panel()->findChild<QPushButton *>("accountActionLogout"), Qt::LeftButton);
        QTRY_COMPARE(reader.status(), AuthStatus::Unauthenticated);
        QTRY_VERIFY(reader.find<QPushButton>("headerSignIn"));
    }

    void aLogoutThatCannotReachTheSignInStateIsLogged()
    {
        // An empty locator stands in for the app's services, so the menu can find neither unread
        // counts nor a sign-in state. The menu is declared last and is therefore destroyed before
        // the scope and the locator.
        ServiceLocator empty;
        AppServicesScope scope(empty);
        // An expected message has to be announced before it is logged, so this stands ahead of the
        // menu's construction. Qt Test also fails the test if an announced message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^the account menu found no unread badge: "));
        AccountSummary user;
        user.userId = 7;
        user.fullName = QStringLiteral("Abebe");
        UserAccountMenu menu(std::make_shared<const AccountSummary>(user));
        menu.togglePanel();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^could not log out: the account menu found no sign-in state: "));
        QTest::mouseClick(menu.panel()->findChild<QPushButton *>("accountActionLogout"), Qt::LeftButton);
        // The panel closes on the click even though the logout itself could not be carried out.
        QVERIFY(!menu.isOpen());
    }

    void accountMenuShowsAMarkupLikeNameAsItIs()
    {
        for (const QString &name : markupLikeNames()) {
            // The name travels the whole way, from the service's answer to the label. The fixture
            // must be a non-author, because an author's reply would put the fixed name in its
            // place.
            ChromeFixture reader(true, false, 1280, name);
            QLabel *shown = nullptr;
            QTRY_VERIFY((shown = reader.find<QLabel>("accountMenuName")));
            QCOMPARE(shownToolTip(shown), name);
        }
    }

    void authorSeesTheAuthorSectionAndRentalRow()
    {
        ChromeFixture author(true, true);
        QTRY_VERIFY(author.find<UserAccountMenu>());
        UserAccountMenu *menu = author.find<UserAccountMenu>();
        menu->togglePanel();
        // Three rows and one section label more than the 14 and 4 a plain reader gets.
        QCOMPARE(menu->panel()->findChildren<QPushButton *>("accountLinkRow").size(), 17);
        QCOMPARE(menu->panel()->findChildren<QLabel *>("accountSectionLabel").size(), 5);
        QCOMPARE(menu->panel()->findChild<QLabel *>("accountInitial")->text(), QString("A"));
        saveSnapshot(menu->panel(), "account_panel");
    }

    // Opened from the keyboard, the account menu takes the focus, lists its
    // tiles and links to screen readers under the window, and Esc closes it
    // (not the page) and gives the focus back.
    void accountMenuWorksFromTheKeyboardAndScreenReaders()
    {
        ChromeFixture reader(true);
        QTRY_VERIFY(reader.find<UserAccountMenu>());
        QVERIFY(activate(reader.app.get()));
        // Moves to a page other than the start, so that an Esc which also went back would show up
        // in the location check at the end.
        reader.app->router().go("/help");
        UserAccountMenu *menu = nullptr;
        QTRY_VERIFY((menu = reader.find<UserAccountMenu>()) && menu->isVisible());
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(reader.app.get());
        // While the panel is closed its entries must not be offered to screen readers; this also
        // makes the later check for "Logout" mean something.
        QVERIFY(!accessibleNames(window).contains("Logout"));

        // The tab reason marks the focus as coming from the keyboard, as the focus ring check
        // below needs.
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(menu->isOpen());
        auto *dashboard = menu->panel()->findChild<QPushButton *>("accountActionDashboard");
        QTRY_COMPARE(QApplication::focusWidget(), dashboard);
        QTRY_COMPARE(focusRingTarget(), dashboard);
        // The names are gathered from the window's node, so the panel must hang somewhere beneath
        // it; a panel reachable only through its own node would fail here.
        const QStringList names = accessibleNames(window);
        for (const char *name : {"Dashboard", "Profile", "Messages", "Logout", "My Wallet", "Account Settings"})
            QVERIFY2(names.contains(name), name);
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(button->state().expanded);
        // The open panel is expected as the last child of the menu button's own accessible node.
        QAccessibleInterface *panel = button->child(button->childCount() - 1);
        QCOMPARE(panel->role(), QAccessible::Dialog);
        QCOMPARE(panel->text(QAccessible::Name), QString("Account menu"));

        // Tab moves on to the second tile, so the Esc that follows starts from inside the panel
        // and not from the tile that was focused on opening.
        QTest::keyClick(dashboard, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), menu->panel()->findChild<QPushButton *>("accountActionProfile"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isOpen());
        QTRY_COMPARE(QApplication::focusWidget(), menu);
        QCOMPARE(reader.app->router().location(), QString("/help"));
        // Asks the same interface that said "expanded" earlier, so the state must be read live and
        // not kept from the opening.
        QVERIFY(!button->state().expanded);
    }

    // The community menu: Enter opens it on its first entry, its entries are
    // on the accessibility tree, Esc closes it and the focus comes back.
    void communityMenuWorksFromTheKeyboardAndScreenReaders()
    {
        ChromeFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        QVERIFY(activate(guest.app.get()));
        guest.app->router().go("/help");
        CommunityDropdownMenu *community = nullptr;
        QTRY_VERIFY((community = guest.find<CommunityDropdownMenu>()) && community->isVisible());
        community->setFocus(Qt::TabFocusReason);
        // Key_Enter is the keypad's key, while the account menu's test uses Key_Return.
        QTest::keyClick(community, Qt::Key_Enter);
        QTRY_VERIFY(community->isOpen());
        QCOMPARE(community->menu()->activeAction()->text(), QString("Community resources"));
        const QStringList names = accessibleNames(QAccessible::queryAccessibleInterface(guest.app.get()));
        for (const char *name : {"Community", "Book Reviews", "Awards"})
            QVERIFY2(names.contains(name), name);
        // The key goes to the open menu itself, which handles keys while it is up, and not to the
        // button behind it.
        QTest::keyClick(community->menu(), Qt::Key_Escape);
        QTRY_VERIFY(!community->isOpen());
        QTRY_COMPARE(QApplication::focusWidget(), community);
        QCOMPARE(guest.app->router().location(), QString("/help"));
    }

    // At 992 px the navigation row does not fit: it shows that it goes on,
    // the upright wheel moves it, and an entry the keyboard reaches is shown
    // in full.
    void navigationRowReachesEveryEntryWhenNarrow()
    {
        ChromeFixture guest(false, false, 992);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        QVERIFY(activate(guest.app.get()));
        HorizontalScrollRow *row = nullptr;
        QTRY_VERIFY((row = guest.find<HorizontalScrollRow>("headerNavRow")) && row->isVisible());
        // Polled, because the row knows that it overflows only once the layout has given it its
        // width.
        QTRY_VERIFY(row->canScrollForward());
        QVERIFY(row->forwardButton()->isVisible());
        QVERIFY(!row->backButton()->isVisible());
        saveSnapshot(guest.app.get(), "header_992_nav_row");

        // One notch of an ordinary wheel: 120 units of vertical angle, no horizontal part and no
        // pixel delta. The row has to turn this into sideways movement by itself.
        QWheelEvent wheel(QPointF(100, 10), row->viewport()->mapToGlobal(QPointF(100, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers the event before it returns, so the scroll position can be checked
        // without waiting.
        QCoreApplication::sendEvent(row->viewport(), &wheel);
        QVERIFY(row->canScrollBack());
        QVERIFY(row->backButton()->isVisible());
        // A single click must bring the row all the way back to its start after one notch.
        QTest::mouseClick(row->backButton(), Qt::LeftButton);
        QVERIFY(!row->canScrollBack());

        // Maps the entry into the viewport and asks for its whole box. In a viewport 800 wide, an
        // entry 80 wide at x = 760 reaches 839 and so doesn't count as shown.
        const auto shownInFull = [row](QWidget *entry) {
            const QRect box(entry->mapTo(row->viewport(), QPoint(0, 0)), entry->size());
            return row->viewport()->rect().contains(box);
        };
        auto *community = guest.find<CommunityDropdownMenu>();
        // The entry must start out cut off or out of sight, or the scroll that follows the focus
        // would prove nothing.
        QVERIFY(!shownInFull(community));
        community->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(shownInFull(community));
        auto *header = guest.find<WebsiteDesktopHeader>();
        // Stepping backwards lands on the entry before the community menu, which must be scrolled
        // into full view as well.
        QTest::keyClick(community, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), header->navEntry("PDF"));
        QTRY_VERIFY(shownInFull(header->navEntry("PDF")));
        saveSnapshot(guest.app.get(), "header_992_nav_row_focused");
    }

    void activeEntry_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("active");
        QTest::newRow("home on /") << "/home"
                                   << "/" << true;
        QTest::newRow("home on /home") << "/home"
                                       << "/home" << true;
        // Home matches only its own addresses, unlike the entries below that stay active on their
        // subpages, such as "/pdfs" on "/pdfs/3".
        QTest::newRow("home not on /home/x") << "/home"
                                             << "/home/x" << false;
        // The PDF entry is also active under an address that doesn't start with its own route.
        QTest::newRow("pdf on /digitals") << "/pdfs"
                                          << "/digitals" << true;
        QTest::newRow("pdf on /pdfs/3") << "/pdfs"
                                        << "/pdfs/3" << true;
        QTest::newRow("books on /books/sell") << "/books"
                                              << "/books/sell" << true;
        QTest::newRow("authors not on /books") << "/authors"
                                               << "/books" << false;
    }
    void activeEntry()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        // QTEST compares the result with the named column of the current row, so "active" needs no
        // QFETCH.
        QTEST(isHeaderEntryActive(route, path), "active");
    }

    void communityMenuIsActiveOnCommunityPages()
    {
        // Community pages include addresses outside "/community", and subpages such as this one
        // count too.
        QVERIFY(isCommunityPath("/events/5"));
        QVERIFY(isCommunityPath("/community"));
        QVERIFY(!isCommunityPath("/books"));
        QCOMPARE(communityMenuEntries().size(), 9);

        ChromeFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        guest.app->router().go("/community");
        // The menu is looked up again on each poll, so a menu rebuilt by the navigation would do
        // as well.
        QTRY_VERIFY(guest.find<CommunityDropdownMenu>() && guest.find<CommunityDropdownMenu>()->isActive());
        guest.app->router().go("/digitals");
        QTRY_VERIFY(guest.find<CommunityDropdownMenu>() && !guest.find<CommunityDropdownMenu>()->isActive());
        // Fetched once and asked again after the next navigation, so this header has to survive a
        // change of page.
        auto *header = guest.find<WebsiteDesktopHeader>();
        QVERIFY(header->navEntry("PDF")->property("kiruActive").toBool());
        QVERIFY(!header->navEntry("Home")->property("kiruActive").toBool());
        // The look follows the entry, both ways: bold when active, medium otherwise.
        QCOMPARE(header->navEntry("PDF")->font().weight(), QFont::Bold);
        QCOMPARE(header->navEntry("Home")->font().weight(), QFont::Medium);
        guest.app->router().go("/books");
        // Only the first check polls: once "All Books" has turned bold, "PDF" must already have
        // gone back to medium.
        QTRY_COMPARE(header->navEntry("All Books")->font().weight(), QFont::Bold);
        QCOMPARE(header->navEntry("PDF")->font().weight(), QFont::Medium);
    }

    void sellYourBookSignedOutGoesThroughSignIn()
    {
        ChromeFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        QTRY_VERIFY(guest.find<QPushButton>("sellYourBookButton") &&
                    guest.find<QPushButton>("sellYourBookButton")->isVisible());
        QTest::mouseClick(guest.find<QPushButton>("sellYourBookButton"), Qt::LeftButton);
        // The wanted page travels as a query value, so its slashes are percent-encoded:
        // "/books/sell" becomes "%2Fbooks%2Fsell".
        QTRY_COMPARE(guest.app->router().location(), QString("/login?next=%2Fbooks%2Fsell"));
    }

    void searchSubmitTrimsAndOpensTheBookList()
    {
        ChromeFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        QTRY_VERIFY(guest.find<HeaderSearchBar>() && guest.find<HeaderSearchBar>()->isVisible());
        auto *search = guest.find<HeaderSearchBar>();
        const QString before = guest.app->router().location();
        // Blank text trims to nothing, and submitting it must leave the location as it was.
        search->field()->setText("   ");
        QTest::keyClick(search->field(), Qt::Key_Return);
        QCOMPARE(guest.app->router().location(), before);
        search->field()->setText("  fikir eske mekabir ");
        QTest::keyClick(search->field(), Qt::Key_Return);
        // Checks only the start of the address, which leaves open how its spaces are encoded. The
        // decoded value is compared below: the outer spaces are gone and the inner ones kept.
        QTRY_VERIFY(guest.app->router().location().startsWith("/books?search="));
        const RouteState *state = guest.app->router().currentState();
        QCOMPARE(state->query("search"), std::optional<QString>("fikir eske mekabir"));
    }

    void headerSearchSuggestsAndOpensWhatWasChosen()
    {
        ChromeFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        HeaderSearchBar *search = focusedSearch(guest, twoSuggestions);
        QVERIFY(search);
        typeText(search->field(), "o");
        // One letter asks nothing: the pause outlasts the debounce, so a wrong
        // request would have been sent.
        QTest::qWait(HeaderSearchBar::kDebounceMs + 150);
        QCOMPARE(guest.service.requestCount(kSuggestions), 0);

        // Adds to the "o" already in the box, making "oro". The two letters must lead to one
        // request, which carries the whole text.
        typeText(search->field(), "ro");
        QTRY_VERIFY(search->isDropdownShown());
        QCOMPARE(guest.service.requestCount(kSuggestions), 1);
        QCOMPARE(guest.service.last(kSuggestions).queryValue("q"), QString("oro"));
        QVERIFY(!search->isLoading());
        QCOMPARE(rowTexts(search),
                 (QStringList{"Oromay", "Bealu Girma", QString::fromUtf8("See all results for “oro”")}));
        QCOMPARE(search->dropdown()->rows().at(0)->findChild<QLabel *>("rowTag")->text(), QString("BOOK"));
        QCOMPARE(search->dropdown()->width(), HeaderSearchDropdown::kWidth);
        // The panel's left edge lines up with the box, and its top lies kGap below the box's
        // bottom edge. Its position is compared in the app window's coordinates.
        const QPoint under = search->mapTo(guest.app.get(), QPoint(0, search->height() + HeaderSearchDropdown::kGap));
        QCOMPARE(search->dropdown()->pos(), under);
        saveSnapshot(guest.app.get(), "header_search_dropdown");

        // A suggestion with an address opens its page.
        clickWhenShown(search->dropdown()->rows().at(0));
        // The suggestion's address "/book.php?id=12" must be turned into the app's own route,
        // "/books/12".
        QTRY_COMPARE(guest.app->router().location(), QString("/books/12"));
        QVERIFY(!search->isDropdownShown());
        QCOMPARE(search->field()->text(), QString("Oromay"));

        // One without an address searches the book list for its text.
        search->field()->setFocus();
        QTRY_VERIFY(search->isDropdownShown());
        // The service gives the same two entries for any query, so the second row is the one
        // without an address whether or not the dropdown has asked again.
        clickWhenShown(search->dropdown()->rows().at(1));
        QTRY_COMPARE(guest.app->router().currentState()->query("search"), std::optional<QString>("Bealu Girma"));
    }

    void headerSeeAllRowFollowsEveryKeystroke()
    {
        ChromeFixture guest(false);
        HeaderSearchBar *search = searchShowingTwo(guest, "or");
        QVERIFY(search);
        // Before the next answer: the suggestions stay, the last row reads the
        // box's trimmed text.
        typeText(search->field(), "o ");
        // Checked straight after typing, without a wait: "or" plus "o " gives "oro " in the box,
        // which the last row shows as "oro". The request count below confirms that no second
        // answer is behind it.
        QCOMPARE(rowTexts(search),
                 (QStringList{"Oromay", "Bealu Girma", QString::fromUtf8("See all results for “oro”")}));
        QCOMPARE(search->dropdown()->rows().last()->accessibleName(), QString::fromUtf8("See all results for “oro”"));
        QCOMPARE(guest.service.requestCount(kSuggestions), 1);
    }

    void headerSearchClosesOnClearEscAndLeavingTheBox()
    {
        ChromeFixture guest(false);
        HeaderSearchBar *search = searchShowingTwo(guest, "or");
        QVERIFY(search);

        // Esc closes the panel first, without going back.
        const QString before = guest.app->router().location();
        QTest::keyClick(search->field(), Qt::Key_Escape);
        QVERIFY(!search->isDropdownShown());
        QCOMPARE(guest.app->router().location(), before);

        // Leaving the box hides the panel a moment later; coming back shows it
        // again without a new request.
        guest.app->setFocus();
        // Setting the focus on a widget that already has it sends no focus event, which is why the
        // focus goes to the window first.
        search->field()->setFocus();
        QTRY_VERIFY(search->isDropdownShown());
        guest.app->setFocus();
        // Not polled: right after the focus has left, the panel must still be there, and only the
        // next line waits for it to go.
        QVERIFY(search->isDropdownShown());
        QTRY_VERIFY(!search->isDropdownShown());
        search->field()->setFocus();
        QTRY_VERIFY(search->isDropdownShown());
        QCOMPARE(guest.service.requestCount(kSuggestions), 1);

        // Clearing drops the stored suggestions along with the text, so there is nothing left for
        // the panel to show.
        QTest::mouseClick(guest.find<QToolButton>("headerSearchClear"), Qt::LeftButton);
        QVERIFY(search->field()->text().isEmpty());
        QVERIFY(search->suggestions().isEmpty());
        QVERIFY(!search->isDropdownShown());
    }

    void headerSearchShowsOnlyTheNewestAnswer()
    {
        ChromeFixture guest(false);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        // The first query answers late; the second fails at once.
        HeaderSearchBar *search = focusedSearch(guest, [](const HttpRequest &request) {
            // "fik" gets a good answer 600 ms late, and any other query fails at once. The newer
            // query's failure is therefore known while the older success is still on its way.
            if (request.queryValue("q") == "fik") {
                HttpReply reply = HttpReply::json({{"suggestions", QJsonArray{suggestion("Fikir", "book", "")}}});
                reply.delayMs = 600;
                return reply;
            }
            return HttpReply::json({{"error", "down"}}, 500);
        });
        QVERIFY(search);
        typeText(search->field(), "fik");
        // Waits before the next letter, because letters typed within one debounce pause share a
        // request and this test needs two.
        QTRY_VERIFY(search->isLoading());
        typeText(search->field(), "i");
        QVERIFY(guest.service.waitForRequests(kSuggestions, 2));
        // Loading must end with the newest query's failure, without waiting for the older answer.
        QTRY_VERIFY(!search->isLoading());
        QTRY_COMPARE(guest.service.answeredCount(kSuggestions), 2);
        // The late answer has been written; it must not land: a short moment
        // for the client to read it.
        QTest::qWait(50);
        QVERIFY(search->suggestions().isEmpty());
        QVERIFY(!search->isDropdownShown());
    }

    // The three bars keep their content in one column at most 1320 wide,
    // centred: the utility links once ran on to the window's edge.
    void barsShareOneCentredColumn_data()
    {
        QTest::addColumn<int>("width");
        // Two widths below the 1320 limit, where the bars fill the window, and two above it, where
        // they are centred.
        for (int width : {1024, 1280, 1600, 1920})
            QTest::addRow("%d", width) << width;
    }
    void barsShareOneCentredColumn()
    {
        QFETCH(int, width);
        ChromeFixture reader(true, false, width);
        QTRY_VERIFY(reader.find<UserAccountMenu>());
        auto *header = reader.find<WebsiteDesktopHeader>();
        QTRY_COMPARE(header->width(), width);
        const QRect utility = inWindow(reader.find<QWidget>("websiteUtilityBarContent"));
        // The brand and navigation columns are reached through the parent of a named child.
        const QRect brand = inWindow(reader.find<QPushButton>("headerLogo")->parentWidget());
        const QRect nav = inWindow(reader.find<QWidget>("headerNavRow")->parentWidget());
        // At 1600 the column is 1320 wide and starts at (1600 - 1320) / 2 = 140; at 1024 it is the
        // full 1024 and starts at 0.
        const int column = qMin(width, 1320);
        for (const QRect &content : {utility, brand, nav}) {
            QCOMPARE(content.width(), column);
            QCOMPARE(content.left(), (width - column) / 2);
        }
        // The last link ends inside the column.
        const auto *lastLink = reader.find<QPushButton>("utilityGooglePlay");
        QVERIFY(inWindow(lastLink).right() <= utility.right());
        saveSnapshot(header, QStringLiteral("header_%1_signed_in").arg(width));
    }

    // The avatar reads against the navy bar; the unread badge sits over the
    // envelope's top-right corner.
    void accountAvatarAndMessagesBadge()
    {
        ServiceLocator locator;
        // Registered before the menu is built, so the menu finds these counts through the scope.
        locator.registerLazySingleton<UnreadCounts>([] { return std::make_shared<FixedUnreadCounts>(); });
        AppServicesScope scope(locator);
        QWidget bar;
        bar.setObjectName(QStringLiteral("navyBar"));
        // The selector names the bar's id, so the navy background applies to the bar and is not
        // passed on to the widgets inside it.
        bar.setStyleSheet(QStringLiteral("#navyBar { background: #003B64; }"));
        bar.setAttribute(Qt::WA_StyledBackground);
        auto *row = new QHBoxLayout(&bar);
        AccountSummary user;
        user.userId = 7;
        user.fullName = QStringLiteral("selam Tesfaye");
        auto *menu = new UserAccountMenu(std::make_shared<const AccountSummary>(user), &bar);
        row->addWidget(menu);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        auto *avatar = menu->findChild<QWidget *>("accountMenuAvatar");
        const QImage shot = bar.grab().toImage();
        // Mapped to the bar because the grab uses the bar's coordinates. The sample is taken at
        // mid-height, 3 pixels in from the right edge: for a circle 32 wide, 13 pixels right of
        // the centre.
        const QPoint centre = avatar->mapTo(&bar, avatar->rect().center());
        const QColor navy(0xFF003B64);
        // The circle just inside its edge (the initial fills the middle).
        const QColor circle = shot.pixelColor(centre + QPoint(avatar->width() / 2 - 3, 0));
        // 3 to 1 is the least contrast that WCAG asks of graphics against what lies next to them.
        QVERIFY2(contrast(circle, navy) >= 3, qPrintable(circle.name()));
        // The name starts with a small letter, so this also checks that the initial is made a
        // capital.
        QCOMPARE(menu->findChild<QLabel *>("accountInitial")->text(), QString("S"));

        menu->togglePanel();
        auto *badge = menu->panel()->findChild<QWidget *>("accountMessagesBadge");
        QTRY_VERIFY(badge->isVisible());
        auto *tile = menu->panel()->findChild<QPushButton *>("accountActionMessages");
        // The badge's centre is on the top-right corner of the envelope,
        // which its label draws centred (asked until the panel settles).
        QLabel *icon = nullptr;
        // Labels that hold text have a null pixmap, which tells the icon's label from the others
        // in the tile.
        for (QLabel *label : tile->findChildren<QLabel *>()) {
            if (!label->pixmap().isNull())
                icon = label;
        }
        QVERIFY(icon);
        QString where;
        // Refills `where` on each attempt, so a failure reports the positions from the last one.
        const auto overTheCorner = [&] {
            // The size in layout units: a pixmap of 48 pixels at a device ratio of 2 counts as 24,
            // the same unit as the widget boxes.
            const QSize glyph = icon->pixmap().deviceIndependentSize().toSize();
            QRect glyphBox(QPoint(0, 0), glyph);
            // The label may be larger than its picture, so the picture's box is centred in the
            // label instead of taking the label's own corner.
            glyphBox.moveCenter(QRect(icon->mapTo(tile, QPoint(0, 0)), icon->size()).center());
            const QRect badgeBox(badge->mapTo(tile, QPoint(0, 0)), badge->size());
            where = QStringLiteral("badge centre %1,%2, icon corner %3,%4")
                        .arg(badgeBox.center().x())
                        .arg(badgeBox.center().y())
                        .arg(glyphBox.right())
                        .arg(glyphBox.top());
            // Allows 2 pixels sideways and 4 up or down, and asks for a real overlap with the
            // picture.
            return qAbs(badgeBox.center().x() - glyphBox.right()) <= 2 &&
                   qAbs(badgeBox.center().y() - glyphBox.top()) <= 4 && badgeBox.intersects(glyphBox);
        };
        QTRY_VERIFY2(overTheCorner(), qPrintable(where));
        saveSnapshot(menu->panel(), "account_panel_badge");
    }

    // The legal line's dots stand on the links' text line, in grey.
    void legalLinkDotsOnTheTextLine()
    {
        LegalFooterLinks links;
        links.resize(400, 60);
        links.show();
        QVERIFY(QTest::qWaitForWindowExposed(&links));
        const QList<QLabel *> dots = links.findChildren<QLabel *>("legalLinkSeparator");
        QCOMPARE(dots.size(), 2);
        const auto *privacy = links.findChild<QPushButton *>("legalLinkPrivacy");
        const QImage shot = links.grab().toImage();
        // Colour alone would also pick up other navy text, so the box is cut down to the area of
        // one link. `links` is itself the window, so window and image coordinates agree.
        const QRect text = pixelsOf(shot, QColor(0xFF003B64)).intersected(inWindow(privacy));
        // With text from y = 20 to 32, the height is 13 and a third of it 4, so the middle of a
        // dot must lie between 25 and 31.
        for (QLabel *dot : dots) {
            const QRect ink = pixelsOf(shot, QColor(0xFF8A939C)).intersected(inWindow(dot));
            QVERIFY(!ink.isEmpty());
            // Near the middle of the lower-case letters, not above the capitals.
            QVERIFY2(ink.center().y() > text.top() + text.height() / 3 && ink.center().y() < text.bottom(),
                     qPrintable(
                         QStringLiteral("dot %1 text %2-%3").arg(ink.center().y()).arg(text.top()).arg(text.bottom())));
        }
    }

    void headerFollowsTheWidth()
    {
        // 992 is the narrowest width with the full header; one pixel less must give the compact
        // one.
        ChromeFixture guest(false, false, 992);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        auto *shell = guest.find<MainShell>();
        // The shell is asked for its header on each poll, because crossing the limit puts a header
        // of another type in its place.
        QTRY_VERIFY(qobject_cast<WebsiteDesktopHeader *>(shell->header()));
        guest.app->resize(991, 800);
        QTRY_VERIFY(qobject_cast<CompactDesktopHeader *>(shell->header()));
        guest.app->resize(900, 800);
        saveSnapshot(guest.app.get(), "header_900_compact");
    }

    void featureMenuListsEveryFeatureForEveryone()
    {
        ChromeFixture guest(false, false, 900);
        QTRY_COMPARE(guest.status(), AuthStatus::Unauthenticated);
        QTRY_VERIFY(guest.find<DesktopFeatureMenu>());
        QMenu *menu = guest.find<DesktopFeatureMenu>()->featureMenu();
        // The full list is there for a guest too; an entry that needs an account is stopped on
        // opening, as the wallet check below shows.
        QCOMPARE(menu->actions().size(), 32);
        QCOMPARE(menu->actions().first()->text(), QString("Dashboard"));
        QCOMPARE(menu->actions().last()->text(), QString("Payout methods"));
        // Triggers the action directly, so the menu never has to be opened on screen.
        for (QAction *action : menu->actions()) {
            if (action->text() == "Wallet")
                action->trigger();
        }
        QTRY_COMPARE(guest.app->router().location(), QString("/login?next=%2Fwallet"));
        // Unlike the wallet entry, the account button takes a guest straight to its page, without
        // the detour through sign-in.
        QTest::mouseClick(guest.find<QToolButton>("compactHeaderAccount"), Qt::LeftButton);
        QTRY_COMPARE(guest.app->router().location(), QString("/profile"));
    }

    void footerBottomLineRowOrColumn()
    {
        WebsiteDesktopFooter footer;
        footer.resize(1200, 900);
        footer.show();
        auto *line = footer.findChild<QWidget *>("footerBottomLine");
        QTRY_VERIFY(line->width() > 0);
        // The space the footer keeps around the line, measured once so the line can be given an
        // exact width. With 64 pixels of it, a footer of 714 gives a line of 650.
        const int margins = footer.width() - line->width();
        footer.resize(650 + margins, 900);
        QTRY_COMPARE(line->width(), 650);
        // 650 is the narrowest width at which the line stays a row; at 649 it must become a
        // column.
        QVERIFY(footer.bottomLineIsRow());
        footer.resize(649 + margins, 900);
        QTRY_COMPARE(line->width(), 649);
        QVERIFY(!footer.bottomLineIsRow());
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(footer.findChild<QLabel *>("footerRights")->text(),
                 QString("© %1 Kiru Books. All rights reserved.").arg(year));
        // heightForWidth() is negative when the height doesn't depend on the width, and then the
        // size hint gives the height for the snapshot.
        footer.resize(1280, footer.heightForWidth(1280) > 0 ? footer.heightForWidth(1280) : footer.sizeHint().height());
        saveSnapshot(&footer, "footer_1280");
    }
};

// The Q_OBJECT class is defined in a .cpp, so the code moc makes for it has to be included here,
// after the class, for the test slots to link and be found.
KIRU_TEST_MAIN(TestDesktopChrome)
#include "tst_desktop_chrome.moc"
