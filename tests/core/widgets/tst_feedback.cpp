/*
 * Checks the loading, empty and error views, the body that swaps them, the snack bars and the
 * escaping of ampersands in control texts. Most tests build a small window, drive it with key
 * presses or clicks and read back geometry, focus or text, waiting with QTRY checks where a result
 * arrives later than the call. The list reload test builds its rows with listOfRows and uses the
 * mark on a row to get from a focused button back to its item. The theme is installed once before
 * the tests, and the last test saves pictures of the views at two window sizes.
 */
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>

#include "core/theme/icon_glyphs.h"
#include "core/widgets/brand/kiru_brand_icon.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/feedback/skeletons.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/plain_button_text.h"
#include "core/widgets/snack_bar.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

// Stands at global scope because the macro specializes a Qt template, which may not be done inside
// the unnamed namespace below.
Q_DECLARE_METATYPE(LoadingVariant)

namespace {

// The name beside a variant becomes part of its picture's name, such as "loading_cards_1280x800",
// so the names must differ from one another. A variant missing from this table gets no picture.
const std::pair<LoadingVariant, const char *> kVariants[] = {
    {LoadingVariant::cards, "cards"},         {LoadingVariant::list, "list"},
    {LoadingVariant::dashboard, "dashboard"}, {LoadingVariant::posts, "posts"},
    {LoadingVariant::quiz, "quiz"},           {LoadingVariant::events, "events"},
    {LoadingVariant::lottery, "lottery"},     {LoadingVariant::featureCards, "featureCards"},
    {LoadingVariant::home, "home"},           {LoadingVariant::chat, "chat"},
};

// A page frame as screens use it: an app bar over the state view.
QWidget *framed(const QString &title, QWidget *content)
{
    // Returned without a parent, so the caller owns the page. The layout makes the bar and the
    // content its children, and deleting the page deletes them too.
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new KiruAppBar(title));
    // The stretch gives the content the height the bar leaves over.
    column->addWidget(content, 1);
    return page;
}

// A list's rows as a page builds them: each row marked with its item's id,
// its card (a button named after the item) and, for an open item, "Mark
// sold"; a sold item's row is shorter.
struct ListRow {
    // Becomes the row's mark as a decimal string and the number in the card's text.
    int id = 0;
    // False lowers the row from 90 to 60 pixels and leaves out its second button.
    bool open = true;
};

// Builds the scrolling list in the order of the rows given. The scroll area has no parent yet;
// whoever shows it takes it over. The content gets its layout and rows before setWidget hands it
// to the scroll area.
QScrollArea *listOfRows(const QList<ListRow> &rows)
{
    auto *scroll = new QScrollArea;
    // Lets the content follow the viewport's width while its rows keep their fixed heights, so
    // twelve open rows need at least 12 * 90 = 1080 pixels and must scroll in a small window.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    for (const ListRow &row : rows) {
        auto *item = new QWidget;
        markListItem(item, QString::number(row.id));
        // The two heights make the place of a row depend on the state of the rows above it, so
        // restoring the old scroll value alone would not put an item back where it was.
        item->setFixedHeight(row.open ? 90 : 60);
        auto *line = new QHBoxLayout(item);
        auto *card = new QPushButton(QStringLiteral("Book %1").arg(row.id));
        card->setObjectName(QStringLiteral("card"));
        line->addWidget(card);
        if (row.open) {
            auto *markSold = new QPushButton(QStringLiteral("Mark sold"));
            markSold->setObjectName(QStringLiteral("markSold"));
            line->addWidget(markSold);
        }
        column->addWidget(item);
    }
    // Takes up spare height below the last row; without it a short list would have its rows spread
    // over the viewport.
    column->addStretch();
    scroll->setWidget(content);
    return scroll;
}

// Rows come in the order of the ids. An id also found in sold gives a closed row, and a sold id
// that is not among the ids adds nothing.
QList<ListRow> rowsOf(const QList<int> &ids, const QList<int> &sold = {})
{
    QList<ListRow> rows;
    for (const int id : ids)
        rows.append({id, !sold.contains(id)});
    return rows;
}

// Climbs from the control itself through its parents to the nearest widget carrying the list mark.
// It returns null when no mark is found, and also for a null control.
QWidget *listItemOf(QWidget *control)
{
    for (QWidget *part = control; part; part = part->parentWidget()) {
        if (part->property("kiruListItem").isValid())
            return part;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the test
// of the same name, which then runs once per row.
class FeedbackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the widgets are built with the theme in place.
    void initTestCase() { installTheme(); }

    // Compares the skeletons of two views at the same size, with and without a message: equal
    // shapes and no label show that the message neither appears nor takes up room.
    void messageIsNeverShown()
    {
        LoadingView plain(LoadingVariant::list);
        LoadingView withMessage(LoadingVariant::list, QStringLiteral("Loading your books…"));
        QVERIFY(withMessage.findChildren<QLabel *>().isEmpty());
        QCOMPARE(withMessage.skeleton()->shapes(QSize(800, 600)), plain.skeleton()->shapes(QSize(800, 600)));
    }

    // The widths lie on either side of the two limits: three columns begin at 600 and six at 900.
    void cardGridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("599") << 599 << 2;
        QTest::newRow("600") << 600 << 3;
        QTest::newRow("899") << 899 << 3;
        QTest::newRow("900") << 900 << 6;
    }
    // Six cells of three blocks give 18 shapes, ordered cell by cell. The second row begins at
    // shape 3 * columns, which is 6 for two columns and 9 for three. With six columns there is no
    // second row and index 18 would be past the end, hence the condition on that check.
    void cardGridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QWidget window;
        auto *grid = new ShimmerCardGrid(6, &window);
        // Only the window is given the width here; the grid is in no layout, so its column count
        // has to come from the window around it.
        window.resize(width, 700);
        QCOMPARE(grid->columns(), columns);
        // Three blocks per cell: cover, line, short line; cells in `columns` columns.
        const QList<SkeletonShape> shapes = grid->shapes(QSize(width, 700));
        QCOMPARE(shapes.size(), 18);
        QCOMPARE(shapes.at(0).rect.left(), 16.0);
        // The first cell of the second row is back at the left edge.
        if (columns < 6)
            QCOMPARE(shapes.at(3 * columns).rect.left(), 16.0);
        // The last cell of the first row starts at shape 3, 6 or 15. Lying further right than the
        // first cell shows that the cells are really side by side.
        QVERIFY(shapes.at(3 * (columns - 1)).rect.left() > shapes.at(0).rect.left());
    }

    void chatBubblesAlternate()
    {
        ShimmerChatMessages chat(8);
        const QList<SkeletonShape> bubbles = chat.shapes(QSize(600, 900));
        QCOMPARE(bubbles.size(), 8);
        // The heights repeat in threes, independently of the side, which changes with each bubble.
        const qreal heights[] = {44, 54, 64, 44, 54, 64, 44, 54};
        for (int i = 0; i < 8; ++i) {
            const QRectF r = bubbles.at(i).rect;
            QCOMPARE(r.height(), heights[i]);
            QCOMPARE(r.width(), i % 2 ? 180.0 : 220.0);
            // Even bubbles start 12 pixels from the left edge; odd ones end 12 pixels from the
            // right, at 600 - 12 = 588. QRectF::right() is left plus width, so no pixel needs to
            // be added as with QRect.
            QCOMPARE(i % 2 ? r.right() : r.left(), i % 2 ? 588.0 : 12.0);
        }
    }

    // By default the thumbnail is 1.4 times 72 high, which is 100.8, and there are five shapes.
    // Built with 72 and true, the cards have thumbnails of exactly 72, without the factor.
    void rowCardThumbnails()
    {
        ShimmerBookRowCards lottery;
        QCOMPARE(lottery.thumbnailHeight(), 72 * 1.4);
        QCOMPARE(lottery.shapes(QSize(400, 900)).size(), 5);
        ShimmerRowFeatureCards events(6, 72, true);
        QCOMPARE(events.thumbnailHeight(), 72.0);
    }

    // A skeleton taller than its room is cut off, never scrolled, and the
    // shimmer runs only while it is shown.
    void skeletonsDoNotScroll()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *loading = new LoadingView(LoadingVariant::posts);
        column->addWidget(loading);
        QVERIFY(showAt(&window, QSize(500, 300)));
        QVERIFY(loading->height() <= 300);
        QVERIFY(loading->findChildren<QAbstractScrollArea *>().isEmpty());
        QVERIFY(loading->skeleton()->isAnimating());
        // Hides the window and not the view, so the animation must stop when the view disappears
        // along with its parent, not just when it is hidden itself.
        window.hide();
        QVERIFY(!loading->skeleton()->isAnimating());
    }

    void emptyAndErrorViews()
    {
        EmptyView brand(QStringLiteral("No books yet"));
        QVERIFY(brand.showsBrandIcon());
        QCOMPARE(brand.brandIcon()->appliedOpacity(), 0.55);
        QCOMPARE(brand.message(), QStringLiteral("No books yet"));
        // A glyph replaces the brand icon altogether: the icon is not merely hidden but absent
        // from the children.
        EmptyView withIcon(QStringLiteral("Nothing matches your filters"), Glyph::kSearch);
        QVERIFY(!withIcon.showsBrandIcon());
        QVERIFY(withIcon.findChildren<KiruBrandIcon *>().isEmpty());

        int retries = 0;
        // The callback holds a reference to the counter, which is declared before the view and so
        // outlives it.
        ErrorView error(QStringLiteral("No internet connection"), [&retries] { ++retries; });
        QCOMPARE(error.message(), QStringLiteral("No internet connection"));
        QCOMPARE(error.retryButton()->text(), QStringLiteral("Retry"));
        QTest::mouseClick(error.retryButton(), Qt::LeftButton);
        QCOMPARE(retries, 1);
        const auto *message = error.findChild<QLabel *>(QStringLiteral("errorMessage"));
        // With Qt's automatic text format, a message containing markup would be rendered as rich
        // text instead of shown as it was sent.
        QCOMPARE(message->textFormat(), Qt::PlainText);
    }

    void statusBodyKeepsTheViewOnShowAndRetries()
    {
        int retries = 0;
        QWidget window;
        auto *body = new StatusBody(
            LoadingVariant::list, [&retries] { ++retries; }, &window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(body);
        QVERIFY(showAt(&window, QSize(600, 400)));
        // Starts counting after the window is shown, so changes made while the body was set up are
        // left out of the total below.
        QSignalSpy changes(body, &StatusBody::viewChanged);

        body->showLoading();
        // A QPointer turns null when its object is deleted, which is how the end of this test sees
        // that the old view is gone.
        const QPointer<LoadingView> loading = qobject_cast<LoadingView *>(body->view());
        QVERIFY(loading);
        QCOMPARE(loading->variant(), LoadingVariant::list);
        body->showLoading();
        QCOMPARE(body->view(), loading.data());

        body->showFailure(QStringLiteral("No internet connection"));
        auto *error = qobject_cast<ErrorView *>(body->view());
        QVERIFY(error);
        // The replaced view still exists at this point, because its deletion waits for the event
        // loop, but it must already be out of sight.
        QVERIFY(!loading->isVisible());
        body->showFailure(QStringLiteral("Server busy"));
        // A second failure changes the message in the same view, so the pointer to it and its
        // retry button stay usable for the click below.
        QCOMPARE(body->view(), error);
        QCOMPARE(error->message(), QStringLiteral("Server busy"));
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        QCOMPARE(retries, 1);

        body->showEmpty(QStringLiteral("No books found"));
        auto *empty = qobject_cast<EmptyView *>(body->view());
        QVERIFY(empty);
        body->showEmpty(QStringLiteral("No books found"));
        QCOMPARE(body->view(), empty);
        body->showEmpty(QStringLiteral("No notifications"));
        QCOMPARE(qobject_cast<EmptyView *>(body->view())->message(), QStringLiteral("No notifications"));

        const QPointer<QWidget> content = new QLabel(QStringLiteral("The list"));
        body->showContent(content);
        // Showing the widget that is already shown must leave it alone; treating it as the
        // replaced view would delete the content being displayed.
        body->showContent(content);
        QCOMPARE(body->status(), BodyStatus::content);
        QCOMPARE(body->view(), content.data());
        QVERIFY(content->isVisible());
        // There were nine show calls so far. Four of them (the second loading, the second failure,
        // the repeated empty text and the repeated content) keep the view in place, which leaves
        // five signals.
        QCOMPARE(changes.count(), 5);

        // The views shown before are gone once the event loop turns; so is
        // the content when the list reloads.
        body->showLoading();
        QTRY_VERIFY(!loading && !content);
        // The new loading view is the only direct child left, so replaced views do not pile up in
        // the body.
        QCOMPARE(body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
    }

    // A control that acts and swaps the view it stands in (a form's submit,
    // "Start round") hands the focus to the new view, never to the window's
    // first control (the page bar, where Space leaves the page); through a
    // loading view the focus stays in the body too.
    void swappedViewKeepsTheFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new QPushButton(QStringLiteral("Back"));
        layout->addWidget(bar);
        auto *body = new StatusBody(
            LoadingVariant::list, [] {}, &window);
        layout->addWidget(body);
        auto *start = new QPushButton(QStringLiteral("Start round"));
        body->showContent(start);
        QVERIFY(showAt(&window, QSize(600, 400)));
        window.activateWindow();
        // A widget reports the focus only while its window is the active one, so the focus checks
        // below would fail in an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        start->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(start->hasFocus());

        auto *question = new QWidget;
        auto *answers = new QVBoxLayout(question);
        // A label takes no focus by default. Standing first, it shows that the focus goes to the
        // first control able to take it, not just to the first widget.
        answers->addWidget(new QLabel(QStringLiteral("Question 1")));
        auto *first = new QPushButton(QStringLiteral("Answer A"));
        answers->addWidget(first);
        answers->addWidget(new QPushButton(QStringLiteral("Answer B")));
        // The swap happens inside the button's own clicked signal, so the button being replaced
        // must survive until the signal has returned; deleting it at once would crash.
        QObject::connect(start, &QPushButton::clicked, body, [body, question] { body->showContent(question); });
        QTest::keyClick(start, Qt::Key_Space);
        QCOMPARE(body->view(), question);
        QVERIFY(first->hasFocus());

        body->showLoading();
        QVERIFY(!bar->hasFocus());
        // isAncestorOf is false for the body itself and for null, so some widget inside the body
        // must hold the focus while there is no button to give it to.
        QVERIFY(body->isAncestorOf(QApplication::focusWidget()));
        auto *result = new QPushButton(QStringLiteral("Next round"));
        body->showContent(result);
        QVERIFY(result->hasFocus());
        QTest::keyClick(result, Qt::Key_Space);
        QVERIFY(!bar->hasFocus());
    }

    // A list loaded again after an action on one of its items (marked as
    // sold, removed) keeps the place the user was at: the item acted on
    // stays where it was on screen with the focus, on the control that
    // acted while the item still has it; an item that left the list hands
    // the focus to the one now nearest its place.
    void listLoadedAgainKeepsTheFocusedItem_data()
    {
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QList<int>>("soldAfter");
        QTest::addColumn<int>("actedOn");
        // The item and the control with the focus at the end; the item
        // acted on, when still there, is where it was.
        QTest::addColumn<int>("focusedItem");
        QTest::addColumn<QString>("focusedControl");
        const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QList<int> withoutThree = all;
        withoutThree.removeOne(3);
        QList<int> withoutEight = all;
        withoutEight.removeOne(8);
        QList<int> withoutTwelve = all;
        withoutTwelve.removeOne(12);
        // Nothing differs in the new list, so the focus must return to the very button that acted.
        QTest::newRow("item unchanged") << all << QList<int>() << 8 << 8 << QStringLiteral("markSold");
        // Item 8 comes back sold and has no "Mark sold" button any more, so the focus falls back
        // to its card.
        QTest::newRow("its action gone") << all << QList<int>{8} << 8 << 8 << QStringLiteral("card");
        // Item 3 is gone (90 pixels) and items 1 and 2 are 30 pixels shorter each, so item 8
        // begins 150 pixels plus one row gap higher in the content. The scroll value must drop by
        // as much for it to stay put on screen.
        QTest::newRow("items above changed")
            << withoutThree << QList<int>{1, 2} << 8 << 8 << QStringLiteral("markSold");
        // Item 9 moves into the place of item 8. Its card gets the focus and not its "Mark sold",
        // so pressing Space again would not mark the neighbour as sold.
        QTest::newRow("item gone") << withoutEight << QList<int>() << 8 << 9 << QStringLiteral("card");
        // No item follows the removed one, so the one before it is nearest.
        QTest::newRow("last item gone") << withoutTwelve << QList<int>() << 12 << 11 << QStringLiteral("card");
    }
    void listLoadedAgainKeepsTheFocusedItem()
    {
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, soldAfter);
        QFETCH(int, actedOn);
        QFETCH(int, focusedItem);
        QFETCH(QString, focusedControl);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new QPushButton(QStringLiteral("Back"));
        layout->addWidget(bar);
        auto *body = new StatusBody(
            LoadingVariant::list, [] {}, &window);
        layout->addWidget(body);
        QScrollArea *before = listOfRows(rowsOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        body->showContent(before);
        QVERIFY(showAt(&window, QSize(400, 320)));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPushButton *acted = nullptr;
        // The buttons share one object name, so the mark on the row around them tells which one
        // belongs to the item acted on.
        for (QPushButton *button : before->findChildren<QPushButton *>(QStringLiteral("markSold"))) {
            if (listItemOf(button)->property("kiruListItem").toString() == QString::number(actedOn))
                acted = button;
        }
        QVERIFY(acted);
        acted->setFocus(Qt::TabFocusReason);
        before->ensureWidgetVisible(acted);
        // The list must really be scrolled, or a new list that simply opens at its top could pass
        // the checks below.
        QVERIFY(before->verticalScrollBar()->value() > 0);
        // Measured against the viewport, thus as seen on screen. It is kept as a plain number
        // because the old list is not to be used once it is replaced.
        const int topBefore = listItemOf(acted)->mapTo(before->viewport(), QPoint(0, 0)).y();

        QScrollArea *reloaded = listOfRows(rowsOf(after, soldAfter));
        // The focus is read right after this call without turning the event loop, so the call
        // itself must have placed it.
        body->showContentInPlace(reloaded);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && reloaded->isAncestorOf(focus));
        QWidget *item = listItemOf(focus);
        QVERIFY(item);
        QCOMPARE(item->property("kiruListItem").toString(), QString::number(focusedItem));
        QCOMPARE(focus->objectName(), focusedControl);
        if (focusedItem == actedOn) {
            QCOMPARE(item->mapTo(reloaded->viewport(), QPoint(0, 0)).y(), topBefore);
        } else {
            // The item acted on is gone and there is no old position to compare with; it is enough
            // that the neighbour is wholly inside the viewport.
            const QRect shown = reloaded->viewport()->rect();
            QVERIFY(shown.contains(QRect(item->mapTo(reloaded->viewport(), QPoint(0, 0)), item->size())));
        }
        // Settled: nothing moves it later.
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY(!bar->hasFocus());
    }

    void snackBarsQueue()
    {
        QWidget window;
        QVERIFY(showAt(&window, QSize(600, 400)));
        showSnackBar(&window, QStringLiteral("Press back again to exit"), 200);
        showSnackBar(&window, QStringLiteral("<b>Saved</b>"), 200);
        // The second bar waits for the first to run out instead of replacing it; only after 200
        // milliseconds does its text appear.
        QCOMPARE(currentSnackBarText(&window), QStringLiteral("Press back again to exit"));
        QTRY_COMPARE(currentSnackBarText(&window), QStringLiteral("<b>Saved</b>"));
        auto *label = window.findChild<QLabel *>(QStringLiteral("snackBarText"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QTRY_COMPARE(currentSnackBarText(&window), QString());
        showSnackBar(&window, QStringLiteral("Link copied"));
        hideCurrentSnackBar(&window);
        // Hiding takes effect at once, so the text is read without waiting, unlike the expiry
        // above.
        QCOMPARE(currentSnackBarText(&window), QString());
    }

    // "Choose a reason first" lies over "Submit report" for 4 s: a click
    // there must reach the button, and only the bar's action is its own.
    void snackBarTakesClicksOnlyOnItsAction()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        // The focus is elsewhere: a bar keeps clear of the focused control.
        auto *reason = new QLineEdit;
        column->addWidget(reason);
        column->addStretch(1);
        auto *submit = new QPushButton(QStringLiteral("Submit report"));
        submit->setMinimumHeight(60);
        column->addWidget(submit);
        QVERIFY(showAt(&window, QSize(600, 400)));
        reason->setFocus();
        int submitted = 0;
        connect(submit, &QPushButton::clicked, &window, [&] { ++submitted; });
        int undone = 0;
        showSnackBar(&window, QStringLiteral("Choose a reason first"), 4000,
                     SnackBarAction{QStringLiteral("Undo"), [&] { ++undone; }});
        auto *bar = window.findChild<QWidget *>(QStringLiteral("snackBar"));
        QVERIFY(bar && bar->isVisible());
        // A point 30 pixels in from the bar's left edge, halfway down, which is on the text side
        // and away from the action.
        const QPoint onText = bar->geometry().topLeft() + QPoint(30, bar->height() / 2);
        // Makes sure the button really lies under that point; otherwise the click would prove
        // nothing about passing through the bar.
        QVERIFY(submit->geometry().contains(onText));

        // Through the window, as the system delivers a click.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, onText);
        QCOMPARE(submitted, 1);
        // A click that passes through must not dismiss the bar either.
        QCOMPARE(currentSnackBarText(&window), QStringLiteral("Choose a reason first"));

        auto *action = window.findChild<QPushButton *>(QStringLiteral("snackBarAction"));
        QVERIFY(action && action->isVisible());
        // Compares the two geometries directly, which works only while both widgets are placed in
        // the same coordinates. An action placed relative to the bar would fail here and make the
        // click below miss.
        QVERIFY(bar->geometry().contains(action->geometry()));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, action->geometry().center());
        QCOMPARE(undone, 1);
        // The action lies over the same button but keeps its click to itself, so the count stays
        // at one.
        QCOMPARE(submitted, 1);
        QCOMPARE(currentSnackBarText(&window), QString());
    }

    // A bar that shows (or stays) while the focused control is at the
    // window's bottom: the control scrolls up above it where it can, else
    // the bar moves above the control; either way the control stays whole
    // on screen, so Space never acts on a button nobody sees.
    void snackBarKeepsClearOfTheFocusedControl_data()
    {
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("focusFirst");
        QTest::newRow("focused, then the bar shows, in a scrolling page") << true << true;
        QTest::newRow("the bar shows, then the focus comes, in a scrolling page") << true << false;
        QTest::newRow("focused, then the bar shows, nothing to scroll") << false << true;
        QTest::newRow("the bar shows, then the focus comes, nothing to scroll") << false << false;
    }
    void snackBarKeepsClearOfTheFocusedControl()
    {
        QFETCH(bool, scrolls);
        QFETCH(bool, focusFirst);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *top = new QPushButton(QStringLiteral("Share"));
        column->addWidget(top);
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        // In the scrolling page, 340 pixels above the button put it near the bottom of a window
        // 400 high, and the 200 below it leave room to scroll it up.
        rows->addSpacing(scrolls ? 340 : 0);
        // Without scrolling, this stretch is what pushes the button down to the window's bottom.
        rows->addStretch(1);
        auto *attend = new QPushButton(QStringLiteral("Cancel attendance"));
        rows->addWidget(attend);
        // More below it only where the page scrolls.
        rows->addSpacing(scrolls ? 200 : 0);
        QScrollArea *scroll = nullptr;
        if (scrolls) {
            scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setWidget(content);
            // A scroll area accepts the focus by default, so Tab from "Share" would stop there
            // instead of at the button inside.
            scroll->setFocusPolicy(Qt::NoFocus);
            column->addWidget(scroll, 1);
        } else {
            column->addWidget(content, 1);
        }
        QVERIFY(showAt(&window, QSize(600, 400)));
        // Where the bar would lie.
        const QRect bottom(0, window.height() - 80, window.width(), 80);
        // Confirms the starting position: if the button were clear of the bottom strip, the bar
        // would have nothing to avoid.
        QVERIFY(QRect(attend->mapTo(&window, QPoint(0, 0)), attend->size()).intersects(bottom));
        top->setFocus(Qt::TabFocusReason);
        if (focusFirst)
            QTest::keyClick(top, Qt::Key_Tab);
        showSnackBar(&window, QStringLiteral("Registered"));
        if (!focusFirst)
            QTest::keyClick(top, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), attend);
        auto *bar = window.findChild<QWidget *>(QStringLiteral("snackBar"));
        QVERIFY(bar && bar->isVisible());
        // Worked out anew on each call, because scrolling moves the button within the window.
        const auto attendBox = [&] { return QRect(attend->mapTo(&window, QPoint(0, 0)), attend->size()); };
        QTRY_VERIFY(window.rect().contains(attendBox()) && !attendBox().intersects(bar->geometry()));
        // A button can lie within the window's bounds and still be cut off by the scroll area's
        // edge; the visible region reveals that.
        QCOMPARE(attend->visibleRegion().boundingRect(), attend->rect());
        if (scrolls) {
            // The page moved, the bar stayed at the bottom.
            QVERIFY(scroll->verticalScrollBar()->value() > 0);
            QVERIFY(bar->geometry().bottom() > attendBox().bottom());
        } else {
            QVERIFY(bar->geometry().bottom() < attendBox().top());
        }
        hideCurrentSnackBar(&window);
    }

    void dataTextsWithAmpersandsShowAsSent_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");
        // Three controls with two texts give six rows. Left as they are, the texts would lose
        // characters: Qt takes a single & as a shortcut mark and && as one &, so "R&D && Sons"
        // would read "RD & Sons".
        for (const char *where : {"chip", "tab", "menu"}) {
            QTest::addRow("%s, one &", where) << QString::fromLatin1(where) << QStringLiteral("Author 1 & Co");
            QTest::addRow("%s, && and a letter after &", where)
                << QString::fromLatin1(where) << QStringLiteral("R&D && Sons");
        }
    }

    // Screen readers get the text as shown, shortcut marks taken out: what
    // the user reads must be the name the web service sent.
    void dataTextsWithAmpersandsShowAsSent()
    {
        QFETCH(QString, where);
        QFETCH(QString, text);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        QString shown;
        if (where == QLatin1String("chip")) {
            auto *chip = new QPushButton(plainButtonText(text));
            column->addWidget(chip);
            QVERIFY(showAt(&window, QSize(400, 200)));
            shown = QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name);
        } else if (where == QLatin1String("tab")) {
            auto *tabs = new QTabBar;
            tabs->addTab(plainButtonText(text));
            column->addWidget(tabs);
            QVERIFY(showAt(&window, QSize(400, 200)));
            // The tab bar's first accessible child is its first tab; the bar itself does not carry
            // the tab's text.
            shown = QAccessible::queryAccessibleInterface(tabs)->child(0)->text(QAccessible::Name);
        } else {
            QMenu menu;
            menu.addAction(plainButtonText(text));
            menu.show();
            // The menu is a window of its own, so it is shown and waited for by itself.
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            shown = QAccessible::queryAccessibleInterface(&menu)->child(0)->text(QAccessible::Name);
        }
        QCOMPARE(shown, text);
    }

    void snapshots_data()
    {
        // The widths fall into different ranges of the card grid tested above: six columns at
        // 1280, three at 700.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("700x800") << QSize(700, 800);
    }
    void snapshots()
    {
        QFETCH(QSize, size);
        const QString suffix = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        for (const auto &[variant, name] : kVariants) {
            // The page is destroyed at the end of each round, before the next variant is shown.
            std::unique_ptr<QWidget> page(framed(QStringLiteral("Loading"), new LoadingView(variant)));
            QVERIFY(showAt(page.get(), size));
            saveSnapshot(page.get(), QStringLiteral("loading_") + QLatin1String(name) + suffix);
        }
        std::unique_ptr<QWidget> error(
            framed(QStringLiteral("Marketplace"),
                   new ErrorView(QStringLiteral("No internet connection. Check your connection and try again."))));
        QVERIFY(showAt(error.get(), size));
        saveSnapshot(error.get(), QStringLiteral("error_view") + suffix);
        std::unique_ptr<QWidget> empty(
            framed(QStringLiteral("My swaps"), new EmptyView(QStringLiteral("No swaps yet"))));
        QVERIFY(showAt(empty.get(), size));
        // Shown before the picture is taken, so the bar appears in it over the empty view.
        showSnackBar(empty.get(), QStringLiteral("Your swap request was sent"));
        saveSnapshot(empty.get(), QStringLiteral("empty_view") + suffix);
    }
};

// The class with Q_OBJECT is defined in a source file, not a header, so the moc output must be
// included after it, as below.
KIRU_TEST_MAIN(FeedbackTest)
#include "tst_feedback.moc"
