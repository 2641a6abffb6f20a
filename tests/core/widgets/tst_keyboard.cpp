/*
 * Drives widgets with synthesized keys and clicks, then checks where the focus lands, whether the
 * focus ring is drawn and what the accessibility interfaces report. The theme and the kit's
 * keyboard and accessibility support are installed once, ahead of the tests; each test then builds
 * its own widgets and shares no state with the others. Tests that send keys first wait for their
 * window to be active, because Qt gives keyboard focus only inside the active window. The ring is
 * judged by comparing two grabs of the same area, taken before and after the focus moves. Results
 * that may arrive on a later event pass are polled, while plain checks demand the result at once.
 */
#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/theme/app_colors.h"
#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/focus_ring.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/page_arrival_focus.h"
#include "core/widgets/plain_tool_tip.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A window of one background colour holding a row of controls.
struct ControlWindow {
    // The palette is copied, changed and set back, since changing the copy alone leaves the window
    // as it was. The window stays on the stack with its owner, so the controls added to it are
    // deleted with it.
    explicit ControlWindow(const QColor &background)
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, background);
        window.setPalette(palette);
        row = new QHBoxLayout(&window);
        // The margins and gaps of 24 px leave room for the 8 px border that around() grabs on
        // every side. The borders of two neighbours take 16 of the 24 px between them, so no
        // neighbour shows up in a control's picture.
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(24);
    }

    // Hands back the pointer with its own type, so a test can create, add and keep a control in
    // one statement. The layout makes the window the control's parent, which then owns it.
    template <typename Control> Control *add(Control *control)
    {
        row->addWidget(control);
        return control;
    }

    // False when the window does not become active within Qt Test's default timeout. Callers check
    // it before they expect any control to have the focus.
    bool show()
    {
        window.resize(420, 110);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // The window as drawn, around a control (the ring reaches 4 px out).
    QImage around(QWidget *control)
    {
        // Pending layout, focus and ring events run first, so that the grab shows their outcome.
        QCoreApplication::processEvents();
        // geometry() is relative to the parent, which is the window itself for controls added
        // through add(), so it can serve as a grab area as it is.
        const QRect box = control->geometry().adjusted(-8, -8, 8, 8);
        const QImage image = window.grab(box).toImage();
        // On a high-density screen the grab has more pixels than the box has units. Scaling it
        // back gives one pixel per unit, so the control starts at (8, 8) on every screen. With a
        // ratio of 2, an 80x30 control has a 96x46 box, which is grabbed at 192x92 and brought
        // back to 96x46.
        return image.scaled(box.size());
    }

    QWidget window;
    QHBoxLayout *row = nullptr;
};

// Pixels around a control (outside it, where the ring lies) that differ
// clearly between two pictures taken by ControlWindow::around.
int differingPixels(const QImage &a, const QImage &b, QSize control)
{
    // Must match the 8 px border that around() adds. The control's own area is left out because a
    // button may change its look with the focus, which says nothing about a ring.
    const QRect inside(QPoint(8, 8), control);
    int count = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            if (inside.contains(x, y))
                continue;
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (colorDistance(p, q) > 60)
                ++count;
        }
    }
    return count;
}

// Shares its threshold with differingPixels(), which counts distances above 60. A distance of
// exactly 60 is therefore neither near nor differing.
bool near(const QColor &a, const QColor &b)
{
    return colorDistance(a, b) < 60;
}

// Joins the children's names in order, so one comparison checks names, number and order together.
// A null interface gives an empty string, a null child is skipped, and a child without a name
// still adds an empty entry.
QString childNames(QAccessibleInterface *iface)
{
    QStringList names;
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        if (QAccessibleInterface *child = iface->child(i))
            names << child->text(QAccessible::Name);
    }
    return names.join(QLatin1Char('|'));
}

// A window whose Tab follows reading order, as the app's window does.
class ReadingOrderWindow : public QWidget {
protected:
    // Qt passes Tab (next is true) and Shift+Tab (false) from the focused widget up through its
    // parents to the window, so this one override decides the order for the controls inside.
    bool focusNextPrevChild(bool next) override { return focusNextInReadingOrder(this, next); }
};

// A button of a class of its own, as the kit's pop-up buttons are (Qt's
// own interface answers for a plain QPushButton).
class MenuButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

} // namespace

// Qt Test runs the private slots as tests, with initTestCase() ahead of them. A slot ending in
// _data fills the rows for the test of the same name, which then runs once per row.
class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installTheme();
        installKeyboardInteraction();
        installKitAccessibility();
    }

    // The ring shows around a control focused by Tab, on light and dark
    // backgrounds, and not around one focused by a click.
    void focusRingShowsForTheKeyboardOnly_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("ringSeen"); // the ring line that stands out
        QTest::addColumn<int>("ringOffset");  // its distance outside the control
        // Each row looks for the line that contrasts with its background: navy 1 px outside the
        // control on white, white 3 px outside it on navy. The line in the background's own colour
        // could not be told from the page.
        QTest::newRow("white page") << QColor(Qt::white) << AppColors::color(AppColors::kNavy) << 1;
        QTest::newRow("navy bar") << AppColors::color(AppColors::kNavy) << QColor(Qt::white) << 3;
    }
    void focusRingShowsForTheKeyboardOnly()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, ringSeen);
        QFETCH(int, ringOffset);
        ControlWindow w(background);
        auto *first = w.add(new QPushButton(QStringLiteral("First")));
        auto *second = w.add(new QPushButton(QStringLiteral("Second")));
        second->setProperty("kiruVariant", QStringLiteral("filled"));
        QVERIFY(w.show());
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_VERIFY(first->hasFocus());
        // The picture to compare with must be taken before the Tab below, while the focus is on
        // the other button and came there by a click.
        const QImage unfocused = w.around(second);

        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(second->hasFocus());
        QTRY_COMPARE(focusRingTarget(), second);
        const QImage focused = w.around(second);
        saveSnapshot(&w.window, QStringLiteral("focus_ring_") + QTest::currentDataTag());
        // A whole ring: every side of the control changes.
        const int changed = differingPixels(unfocused, focused, second->size());
        // The bound is the control's perimeter. For an 80x30 button more than 220 pixels must
        // change, which a few stray pixels cannot reach.
        QVERIFY2(changed > 2 * (second->width() + second->height()), qPrintable(QString::number(changed)));
        // Samples are taken at half height, away from the corners. The control covers columns 8 to
        // 8 + width - 1, so with a width of 80 and an offset of 3 the columns are 5 on the left
        // and 90 on the right. The last check makes sure that the left one held plain background
        // before the focus came.
        const int middle = 8 + second->height() / 2;
        QVERIFY(near(focused.pixelColor(8 - ringOffset, middle), ringSeen));
        QVERIFY(near(focused.pixelColor(8 + second->width() - 1 + ringOffset, middle), ringSeen));
        QVERIFY(near(unfocused.pixelColor(8 - ringOffset, middle), background));

        // A click puts the focus there without a ring.
        QTest::mouseClick(first, Qt::LeftButton);
        // The second button still had its focus from Tab, so the click on the first one had to
        // take it away. Without that, this click would bring no new focus change for the ring to
        // react to.
        QTest::mouseClick(second, Qt::LeftButton);
        QTRY_VERIFY(second->hasFocus());
        QTRY_COMPARE(focusRingTarget(), nullptr);
        QCOMPARE(differingPixels(unfocused, w.around(second), second->size()), 0);
    }

    // Text fields show their own focused border; the ring leaves them alone,
    // and it follows a control that moves.
    void ringSkipsFieldsAndFollowsItsControl()
    {
        ControlWindow w(Qt::white);
        auto *field = w.add(new QLineEdit);
        auto *button = w.add(new QToolButton);
        button->setAccessibleName(QStringLiteral("Go"));
        QVERIFY(w.show());
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        // One pass of the event loop gives a ring that appears late its chance to show. A polled
        // comparison with nullptr would succeed at once and miss it.
        QTest::qWait(0);
        QCOMPARE(focusRingTarget(), nullptr);
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_COMPARE(focusRingTarget(), button);
        auto *ring = w.window.findChild<FocusRing *>();
        QVERIFY(ring && ring->isVisible());
        // The ring's frame is the control's grown by 4 px on each side: a 40x30 button at (100,
        // 30) has a 48x38 ring at (96, 26).
        QCOMPARE(ring->geometry(), button->geometry().adjusted(-4, -4, 4, 4));
        w.row->insertSpacing(0, 30);
        QTRY_COMPARE(ring->geometry(), button->geometry().adjusted(-4, -4, 4, 4));
        // Checked without waiting: the ring has to disappear within the hide() call, not on a
        // later event pass.
        button->hide();
        QVERIFY(!ring->isVisible());
    }

    // Enter and Space press every kind of focused control once.
    void enterAndSpacePress_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Qt reports them as
        // different keys, so a control that handles just one of them fails a row here.
        for (const char *kind : {"push button", "tool button", "tile", "hub row", "card"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Enter").arg(kind))) << kind << int(Qt::Key_Return);
            QTest::newRow(qPrintable(QStringLiteral("%1, keypad Enter").arg(kind))) << kind << int(Qt::Key_Enter);
            QTest::newRow(qPrintable(QStringLiteral("%1, Space").arg(kind))) << kind << int(Qt::Key_Space);
        }
    }
    void enterAndSpacePress()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        ControlWindow w(Qt::white);
        int presses = 0;
        QWidget *control = nullptr;
        // A card reports a press through its tap callback and the other kinds through clicked(),
        // so they are set up apart but raise the same counter.
        if (kind == QLatin1String("card")) {
            auto *card = new CatalogBookCard;
            CatalogCardData data;
            data.title = QStringLiteral("Oromay");
            data.price = QStringLiteral("ETB 250");
            card->setData(data);
            card->setOnTap([&presses] { ++presses; });
            control = w.add(card);
        } else {
            QAbstractButton *button = nullptr;
            if (kind == QLatin1String("push button"))
                button = new QPushButton(QStringLiteral("Press"));
            else if (kind == QLatin1String("tool button"))
                button = new QToolButton;
            else if (kind == QLatin1String("tile"))
                button = new TileButton;
            else
                button = new BrandHubMenuRow(QStringLiteral("Help"), QStringLiteral("FAQs"), 0xF059, 0, nullptr);
            connect(button, &QAbstractButton::clicked, &w.window, [&presses] { ++presses; });
            control = w.add(button);
        }
        QVERIFY(w.show());
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key(key));
        // keyClick() delivers both the press and the release before it returns, so a control that
        // reacted to both would count 2.
        QCOMPARE(presses, 1);
    }

    // Tab and Shift+Tab walk a grid of 60 cards, three screens long: every
    // card is reached, and the focused one is always inside the grid's view.
    void tabScrollsTheCardGrid()
    {
        ReadingOrderWindow window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton(QStringLiteral("Before"));
        layout->addWidget(before);
        auto *grid = new CatalogGridView;
        grid->setBinder([](CatalogBookCard &card, int index) {
            CatalogCardData data;
            data.title = QStringLiteral("Book %1").arg(index);
            card.setData(data);
            card.setOnTap([] {});
        });
        grid->setCount(60);
        layout->addWidget(grid);
        layout->addWidget(new QPushButton(QStringLiteral("After")));
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Guards the test itself: in a grid that fits its view, every card would be visible
        // without any scrolling.
        QVERIFY(grid->verticalScrollBar()->maximum() > 2 * grid->viewport()->height());
        before->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(before->hasFocus());

        const auto walk = [&](Qt::KeyboardModifiers modifiers) {
            // Counts distinct titles, not widgets or steps. The binder gives every index its own
            // title, so 60 titles mean 60 different cards, whichever widgets show them.
            QSet<QString> reached;
            // The window has 62 controls to stop at: 60 cards and the two buttons around the grid.
            // Steps that land on a button are passed over. When Tab stops at each once and wraps
            // round, the walk ends where it began, and the walk back meets all the cards again.
            for (int step = 0; step < 62; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                auto *card = qobject_cast<CatalogBookCard *>(QApplication::focusWidget());
                if (!card)
                    continue;
                // The card's frame in the viewport's coordinates. The whole card must lie inside,
                // so one that is partly cut off fails too.
                const QRect box(card->mapTo(grid->viewport(), QPoint(0, 0)), card->size());
                // QVERIFY holds a return without a value, which a lambda returning a count cannot
                // contain, so the failure is recorded directly. The walk goes on afterwards and
                // can report further cards.
                if (!grid->viewport()->rect().contains(box))
                    QTest::qFail(qPrintable(card->data().title + QStringLiteral(" is out of view")), __FILE__,
                                 __LINE__);
                reached.insert(card->data().title);
            }
            return reached.size();
        };
        QCOMPARE(walk(Qt::NoModifier), 60);
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        QCOMPARE(walk(Qt::ShiftModifier), 60);
    }

    // A tool tip reaches screen readers as the plain text it shows, and a
    // description of the widget's own stays.
    void toolTipsReachScreenReadersAsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ownDescription");
        QTest::newRow("plain") << QStringLiteral("Pause") << QString();
        QTest::newRow("looks like markup") << QStringLiteral("<b>Abebe</b> & Sons") << QString();
        QTest::newRow("own description") << QStringLiteral("Pause") << QStringLiteral("Pauses the chapter");
    }
    void toolTipsReachScreenReadersAsPlainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, ownDescription);
        QToolButton button;
        button.setAccessibleName(QStringLiteral("Play"));
        button.setAccessibleDescription(ownDescription);
        // The tip is set twice so that the description has to follow the newest one. A first tip
        // mistaken for the widget's own description would stay and fail the rows without one.
        setPlainToolTip(&button, QStringLiteral("Play"));
        setPlainToolTip(&button, text);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Description), ownDescription.isEmpty() ? text : ownDescription);
        // The tip itself holds the escaped text, so Qt shows the angle brackets of the second row
        // as characters instead of making the name bold. The description above is compared with
        // the unescaped text.
        QVERIFY(button.toolTip().contains(text.toHtmlEscaped()));
    }

    // A button opening a menu: the menu is its accessible child while open,
    // and opened from the keyboard the menu's first entry is current.
    void popupAnchorsCarryTheirMenus()
    {
        ControlWindow w(Qt::white);
        auto *anchor = w.add(new MenuButton(QStringLiteral("Community")));
        auto *menu = new QMenu(anchor);
        menu->setTitle(anchor->text());
        menu->setWindowTitle(anchor->text());
        menu->addAction(QStringLiteral("Book Reviews"));
        menu->addAction(QStringLiteral("Events"));
        setAccessiblePopup(anchor, menu);
        // popup() returns while the menu is open, unlike exec(), so the focus is moved into a menu
        // already on screen and the test can go on to inspect it.
        connect(anchor, &QPushButton::clicked, menu, [anchor, menu] {
            menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
            focusIntoMenu(menu);
        });
        QVERIFY(w.show());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(anchor);
        QCOMPARE(iface->role(), QAccessible::ButtonMenu);
        QVERIFY(iface->state().hasPopup);
        QVERIFY(!iface->state().expanded);
        // Whatever children the closed button has are the baseline. The open menu is expected
        // after them, so this count is also its index: with 0 children before, the menu is child 0
        // of 1.
        const int closedChildren = iface->childCount();

        anchor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(anchor, Qt::Key_Return);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(iface->state().expanded);
        QCOMPARE(iface->childCount(), closedChildren + 1);
        QAccessibleInterface *popup = iface->child(closedChildren);
        QCOMPARE(popup->role(), QAccessible::PopupMenu);
        QCOMPARE(popup->text(QAccessible::Name), QStringLiteral("Community"));
        QCOMPARE(childNames(popup), QStringLiteral("Book Reviews|Events"));
        // indexOfChild() has to agree with child(), since screen readers move through the tree in
        // both directions.
        QCOMPARE(iface->indexOfChild(popup), closedChildren);
        QCOMPARE(menu->activeAction(), menu->actions().first());
        menu->close();
        QTRY_COMPARE(iface->childCount(), closedChildren);
    }

    // A sheet takes the focus (its first control), Esc closes it before any
    // window shortcut sees the key, and the focus goes back to its opener.
    void sheetsTakeTheFocusAndGiveItBack()
    {
        ControlWindow w(Qt::white);
        auto *opener = w.add(new QPushButton(QStringLiteral("Filters")));
        int windowEscapes = 0;
        // Stands for a window-wide Esc action. It would raise the counter if the key got past the
        // sheet.
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &w.window);
        connect(escape, &QShortcut::activated, &w.window, [&windowEscapes] { ++windowEscapes; });
        QVERIFY(w.show());
        opener->setFocus(Qt::TabFocusReason);

        auto *panel = new QWidget;
        panel->setAccessibleName(QStringLiteral("Filters"));
        auto *column = new QVBoxLayout(panel);
        auto *apply = new QPushButton(QStringLiteral("Apply filters"), panel);
        column->addWidget(apply);
        // The QPointer turns null when the sheet is destroyed, so the later check asks for its
        // deletion and not merely for a hidden sheet.
        QPointer<ModalBottomSheet> sheet = ModalBottomSheet::open(opener, panel);
        QTRY_VERIFY(apply->hasFocus());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(sheet.data());
        QCOMPARE(iface->role(), QAccessible::Dialog);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Filters"));

        QTest::keyClick(apply, Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
        // Read after the sheet is gone, so the count covers everything the key set off while
        // closing it.
        QCOMPARE(windowEscapes, 0);
        QTRY_VERIFY(opener->hasFocus());
    }

    // A page opened from the keyboard: the focus goes to its title, which
    // Tab never stops at but goes on from, and the page is named by it.
    // Back gives the opening button its focus again; rebuilding the same
    // location leaves the focus on the control outside that asked for it.
    void anOpenedPageTakesTheFocusOnItsTitle()
    {
        // The page builders are needed to construct the router, yet their buttons need the router.
        // They capture this pointer by reference and read it at the click, so it must be set
        // before any page button is pressed. Declared ahead of the router, it also outlives it.
        AppRouter *router = nullptr;
        const auto page = [&router](const QString &title, bool appBar, const QString &next) -> PageBuilder {
            return [&router, title, appBar, next](const RouteState &) {
                auto *page = new QWidget;
                auto *column = new QVBoxLayout(page);
                if (appBar)
                    column->addWidget(new KiruAppBar(title));
                else
                    column->addWidget(new QLabel(title));
                auto *open = new QPushButton(QStringLiteral("Open ") + next);
                // The same name on every page lets the test find the button on whichever page is
                // current.
                open->setObjectName(QStringLiteral("open"));
                QObject::connect(open, &QPushButton::clicked, page, [&router, next] { router->push(next); });
                column->addWidget(open);
                column->addWidget(new QLineEdit);
                return page;
            };
        };
        RouterConfig config;
        // The buttons lead from first to second to third and back to first. Only the third page
        // has a plain label in place of an app bar, which gives the case without a title to focus.
        config.rootRoutes = {
            {QStringLiteral("/first"), page(QStringLiteral("First"), true, QStringLiteral("/second")), {}, {}},
            {QStringLiteral("/second"), page(QStringLiteral("Second"), true, QStringLiteral("/third")), {}, {}},
            {QStringLiteral("/third"), page(QStringLiteral("Third"), false, QStringLiteral("/first")), {}, {}}};
        config.initialLocation = QStringLiteral("/first");
        AppRouter appRouter(std::move(config));
        router = &appRouter;
        // Connected before start(), so that the arrival of the very first page is followed as
        // well.
        followPageArrivals(appRouter);
        ReadingOrderWindow window;
        auto *column = new QVBoxLayout(&window);
        auto *rebuild = new QPushButton(QStringLiteral("Rebuild"));
        QObject::connect(rebuild, &QPushButton::clicked, &window,
                         [&appRouter] { appRouter.resetAndGo(appRouter.location()); });
        column->addWidget(rebuild);
        // The layout makes the window the view's parent. The window is declared after the router,
        // so it is destroyed first and takes the view with it.
        column->addWidget(appRouter.view());
        window.resize(500, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        appRouter.start();
        QTRY_VERIFY(appRouter.currentPage() && appRouter.currentPage()->isVisible());
        // A plain QWidget reports another role, so Pane tells that the page's arrival has been
        // dealt with. Only then does the test move the focus itself.
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(appRouter.currentPage())->role(), QAccessible::Pane);

        auto *open = appRouter.currentPage()->findChild<QPushButton *>(QStringLiteral("open"));
        open->setFocus(Qt::TabFocusReason);
        QTest::keyClick(open, Qt::Key_Return);
        QCOMPARE(appRouter.location(), QStringLiteral("/second"));
        QWidget *second = appRouter.currentPage();
        // The location changes within the key press, but the focus may follow later, so it is
        // polled.
        QTRY_COMPARE(QApplication::focusWidget(), pageTitleLabel(second));
        QWidget *title = QApplication::focusWidget();
        QCOMPARE(QAccessible::queryAccessibleInterface(title)->text(QAccessible::Name), QStringLiteral("Second"));
        QCOMPARE(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name), QStringLiteral("Second"));
        QCOMPARE(QAccessible::queryAccessibleInterface(second)->role(), QAccessible::Pane);
        // The title can hold the focus although Tab does not stop at it. The next Tab has to
        // continue from its place to the page's button, not start over at the window's first
        // control.
        QVERIFY(!(title->focusPolicy() & Qt::TabFocus));
        QTest::keyClick(title, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second->findChild<QPushButton *>(QStringLiteral("open")));

        // No app bar: the first control, and the page is named by its top text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(appRouter.location(), QStringLiteral("/third"));
        QWidget *third = appRouter.currentPage();
        QTRY_COMPARE(QApplication::focusWidget(), third->findChild<QPushButton *>(QStringLiteral("open")));
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(third)->text(QAccessible::Name), QStringLiteral("Third"));

        // Pages under the current one are kept alive, so the pointers into the second and first
        // pages still hold on the way back.
        appRouter.pop();
        QTRY_COMPARE(QApplication::focusWidget(), second->findChild<QPushButton *>(QStringLiteral("open")));
        appRouter.pop();
        QTRY_COMPARE(QApplication::focusWidget(), open);

        // Turns null when the old page is destroyed, which shows that the same location really was
        // built anew.
        QPointer<QWidget> before = appRouter.currentPage();
        rebuild->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rebuild, Qt::Key_Return);
        QTRY_VERIFY(!before);
        // Named: the new page has been seen.
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(appRouter.currentPage())->role(), QAccessible::Pane);
        // A plain comparison is enough here, because the new page's arrival is already over. Made
        // earlier, it could pass before anything had a chance to take the focus.
        QCOMPARE(QApplication::focusWidget(), rebuild);
    }
};

// The moc output is included at the end of the source because the Q_OBJECT classes are defined
// here and not in a header, and it needs their full definitions.
KIRU_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
