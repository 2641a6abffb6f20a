// Every page the route tables build, in the whole app, signed in and as a
// guest: what a screen reader finds (names, labels, pop-ups) and where Tab
// goes. The locations come from the app's own tables, so routes that are
// added later are covered as they arrive.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <map>

#include "app/empty_form_send.h"
#include "app/route_locations.h"
#include "app/router_setup.h"
#include "core/updates/app_update_gate.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/desktop/header_search_dropdown.h"
#include "core/widgets/feedback/loading_view.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/form_field_label.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/search/search_suggestions_field.h"
#include "core/widgets/snack_bar.h"
#include "core/widgets/widget_test_support.h"
#include "features/author_books/presentation/pages/author_book_form_page.h"
#include "features/author_books/presentation/pages/my_author_books_page.h"
#include "features/books/presentation/pages/book_detail_page.h"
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

QJsonObject listing(int id)
{
    return {{"book_id", id},
            {"title", QStringLiteral("Fikir Eske Mekabir, volume %1 of the collected edition").arg(id)},
            {"price", 5000 + id},
            {"author_name", "Haddis Alemayehu"},
            {"location_city", "Addis Ababa"},
            {"category", "Fiction"},
            {"images", QJsonArray{"/uploads/a.jpg", "/uploads/b.jpg"}}};
}

// The whole app on a fake web service that answers every path: realistic
// replies for the pages that exist, a plain success for any other.
struct AccessibleApp : WholeAppFixture {
    explicit AccessibleApp(bool signedIn)
    {
        service.setFallback([](const HttpRequest &) { return HttpReply::json({{"success", true}}); });
        service.on(QStringLiteral("/api/me.php"), [signedIn](const HttpRequest &) {
            return HttpReply::json({{"success", signedIn},
                                    {"user", QJsonObject{{"user_id", 7},
                                                         {"email", "reader@kirubooks.test"},
                                                         {"full_name", "Sample Reader"},
                                                         {"phone", "0911223344"},
                                                         {"is_author", true},
                                                         {"can_list_rental_books", true},
                                                         {"needs_profile", false}}}},
                                   signedIn ? 200 : 401);
        });
        service.on(QStringLiteral("/api/notifications.php"), [](const HttpRequest &request) {
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("count"))
                return HttpReply::json({{"success", true}, {"notification_count", 3}, {"message_count", 2}});
            return HttpReply::json(
                {{"success", true},
                 {"notifications", QJsonArray{QJsonObject{{"id", 1},
                                                          {"type", "interest"},
                                                          {"title", "New interest"},
                                                          {"message", "A reader is interested in your book"},
                                                          {"is_read", 0},
                                                          {"created_at", "2025-01-02 10:00:00"}}}}});
        });
        service.reply(QStringLiteral("/api/app-version.php"),
                      {{"success", true},
                       {"windows", QJsonObject{{"latest_build", 1}, {"store_url", "https://kirubooks.com/get"}}}});
        service.reply(QStringLiteral("/api/books.php"),
                      {{"success", true}, {"books", QJsonArray{listing(7), listing(8), listing(9)}}, {"total", 3}});
        service.reply(QStringLiteral("/api/get_book_details.php"), {{"success", true}, {"book", listing(7)}});
        start(signedIn);
    }

    // Goes to a location and waits until its page (or the one a redirect
    // leads to) has loaded.
    void settleAt(const QString &location)
    {
        router().go(location);
        QTRY_VERIFY(router().currentPage() && router().currentPage()->isVisible());
        QTRY_VERIFY(!busy());
        // Widgets built by the last answer get their places.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    // Gives the window the activation that keyboard focus needs.
    bool activate()
    {
        app->activateWindow();
        return QTest::qWaitForWindowActive(app.get());
    }

    bool busy() const
    {
        const QList<LoadingView *> loading = app->findChildren<LoadingView *>();
        return std::any_of(loading.begin(), loading.end(), [](LoadingView *view) { return view->isVisible(); });
    }
};

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Whether a name holds a text the user reads, which the screen may show cut
// ("Negotia…"): the part before the ellipsis.
bool nameHolds(const QString &name, const QString &shown)
{
    QString whole = shown.trimmed();
    if (whole.endsWith(QChar(0x2026)))
        whole.chop(1);
    return name.contains(whole.trimmed());
}

bool pressableRole(QAccessibleInterface *iface)
{
    return iface && (iface->role() == QAccessible::Button || iface->role() == QAccessible::Link ||
                     iface->role() == QAccessible::ListItem);
}

// The labels a card made of labels shows as its own: not those of a
// control inside it (a reviewer's link), which is read on its own.
QList<QWidget *> cardLabels(QWidget *card)
{
    QList<QWidget *> labels;
    for (QLabel *label : card->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(card) || label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        bool own = true;
        for (QWidget *parent = label->parentWidget(); parent && parent != card; parent = parent->parentWidget())
            own = own && !pressableRole(QAccessible::queryAccessibleInterface(parent));
        if (own)
            labels << label;
    }
    return labels;
}

// Cards whose accessible name leaves out what they show first: the kit's
// catalogue card (its title, price and corner badge) and any pressable card
// made of labels that shows a price (its price; its title is its name).
QStringList cardNameProblems(QWidget *root)
{
    QStringList problems;
    for (CatalogBookCard *card : root->findChildren<CatalogBookCard *>()) {
        if (!card->isVisible())
            continue;
        const QString name = accessibleName(card);
        for (const QString &shown : {card->shownTitle(), card->shownPrice(), card->shownCornerBadge()}) {
            if (!shown.trimmed().isEmpty() && !nameHolds(name, shown))
                problems << QStringLiteral("card named \"%1\" leaves out \"%2\"").arg(name, shown);
        }
    }
    for (QWidget *card : root->findChildren<QWidget *>()) {
        if (!card->isVisible() || qobject_cast<CatalogBookCard *>(card))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(card); button && !button->text().isEmpty())
            continue;
        if (!pressableRole(QAccessible::queryAccessibleInterface(card)))
            continue;
        const QList<QWidget *> labels = cardLabels(card);
        QStringList prices;
        for (QWidget *label : labels) {
            const QString text = static_cast<QLabel *>(label)->text();
            if (text.contains(QStringLiteral("ETB")))
                prices << text;
        }
        if (prices.isEmpty())
            continue;
        const QString name = accessibleName(card);
        for (const QString &shown : std::as_const(prices)) {
            if (!nameHolds(name, shown))
                problems << QStringLiteral("%1 \"%2\" named \"%3\" leaves out \"%4\"")
                                .arg(QString::fromLatin1(card->metaObject()->className()), card->objectName(), name,
                                     shown);
        }
    }
    problems.removeDuplicates();
    return problems;
}

QString describe(QAccessibleInterface *iface)
{
    QObject *object = iface->object();
    return QStringLiteral("%1 \"%2\" (%3, role 0x%4)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             object ? object->objectName() : QString(), iface->text(QAccessible::Name))
        .arg(int(iface->role()), 0, 16);
}

bool isClickable(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
        return true;
    default:
        break;
    }
    QAccessibleActionInterface *actions = iface->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget);
}

// The text a user reads as the input's label: its buddy label, else its
// placeholder.
QString visibleLabelOf(QWidget *input)
{
    const QList<QLabel *> labels = input->window()->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->buddy() == input)
            return QString(label->text()).remove(QLatin1Char('&'));
    }
    if (auto *line = qobject_cast<QLineEdit *>(input))
        return line->placeholderText();
    if (auto *combo = qobject_cast<QComboBox *>(input))
        return combo->placeholderText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
        return plain->placeholderText();
    if (auto *rich = qobject_cast<QTextEdit *>(input))
        return rich->placeholderText();
    return {};
}

// Walks the shown part of the tree; names what a screen reader could not
// use, and gathers the buttons that open pop-ups.
void audit(QAccessibleInterface *iface, QStringList &problems, QList<QPointer<QObject>> *anchors)
{
    if (!iface || !iface->isValid() || iface->state().invisible)
        return;
    const QString name = iface->text(QAccessible::Name).trimmed();
    auto *widget = qobject_cast<QWidget *>(iface->object());
    const bool clickable = isClickable(iface);
    if (clickable && name.isEmpty()) {
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        problems << ((button && button->text().isEmpty() && !button->icon().isNull())
                         ? QStringLiteral("image button without a name: ")
                         : QStringLiteral("clickable control without a name: ")) +
                        describe(iface);
    } else if (clickable && widget && !widget->testAttribute(Qt::WA_TransparentForMouseEvents) &&
               !iface->state().focusable && !iface->state().disabled) {
        // (A part that lets clicks through, a tile's check box, is reached
        // as the tile.)
        problems << QStringLiteral("clickable control the keyboard cannot reach: ") + describe(iface);
    } else if (iface->state().focusable && name.isEmpty() && !(widget && isTextInput(widget))) {
        problems << QStringLiteral("focusable control without a name: ") + describe(iface);
    }
    if (widget && isTextInput(widget)) {
        const QString label = visibleLabelOf(widget).trimmed();
        if (name.isEmpty() || name != label)
            problems << QStringLiteral("text input named \"%1\" but labelled \"%2\": ").arg(name, label) +
                            describe(iface);
    }
    // A drop-down is named by its label whatever it holds; what it holds is
    // its value.
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !combo->isEditable()) {
        const QString label = visibleLabelOf(widget).trimmed();
        if (name.isEmpty() || name != label || iface->text(QAccessible::Value) != combo->currentText())
            problems << QStringLiteral("drop-down named \"%1\" holding \"%2\" but labelled \"%3\": ")
                                .arg(name, iface->text(QAccessible::Value), label) +
                            describe(iface);
    }
    if (anchors && iface->state().hasPopup && !iface->state().disabled)
        anchors->append(iface->object());
    for (int i = 0; i < iface->childCount(); ++i)
        audit(iface->child(i), problems, anchors);
}

int namedDescendants(QAccessibleInterface *iface)
{
    int count = 0;
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        count += (!child->text(QAccessible::Name).trimmed().isEmpty() && isClickable(child)) ? 1 : 0;
        count += namedDescendants(child);
    }
    return count;
}

// Opens each pop-up the way a screen reader does (the button's action),
// checks what it offers, and closes it again.
void auditPopups(const QList<QPointer<QObject>> &anchors, QStringList &problems)
{
    for (const QPointer<QObject> &anchor : anchors) {
        QAccessibleInterface *iface = anchor ? QAccessible::queryAccessibleInterface(anchor) : nullptr;
        if (!iface || !iface->actionInterface())
            continue;
        const int closed = iface->childCount();
        iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        if (!QTest::qWaitFor([&] { return iface->state().expanded; })) {
            problems << QStringLiteral("pop-up does not open: ") + describe(iface);
            continue;
        }
        QAccessibleInterface *popup = iface->childCount() > closed ? iface->child(closed) : nullptr;
        if (!popup || namedDescendants(popup) == 0) {
            problems << QStringLiteral("pop-up opens without accessible items: ") + describe(iface);
        } else {
            if (popup->text(QAccessible::Name).trimmed().isEmpty())
                problems << QStringLiteral("pop-up without a name: ") + describe(popup);
            audit(popup, problems, nullptr);
        }
        if (auto *window = qobject_cast<QWidget *>(popup ? popup->object() : nullptr))
            window->close();
        if (!QTest::qWaitFor([&] { return !iface->state().expanded; }))
            problems << QStringLiteral("pop-up does not close: ") + describe(iface);
    }
}

// A text field that lists suggestions under it while the user types, and
// how to tell that its list is open.
struct SuggestionBox {
    QString kind;
    QPointer<QLineEdit> box;
    std::function<bool()> isOpen;
};

// The suggestion fields a page shows, and the header's search.
QList<SuggestionBox> suggestionBoxesIn(QWidget *app, QWidget *page)
{
    QList<SuggestionBox> boxes;
    for (AuthorSearchField *field : page->findChildren<AuthorSearchField *>()) {
        if (field->isVisible())
            boxes.append({QStringLiteral("author field"), field->lineEdit(),
                          [field = QPointer(field)] { return field && !field->hits().isEmpty(); }});
    }
    for (SearchSuggestionsField *field : page->findChildren<SearchSuggestionsField *>()) {
        if (field->isVisible())
            boxes.append({QStringLiteral("search field"), field->lineEdit(),
                          [field = QPointer(field)] { return field && field->isOpen(); }});
    }
    auto *header = app->findChild<QLineEdit *>(QStringLiteral("headerSearchField"));
    if (header && header->isVisible()) {
        boxes.append({QStringLiteral("header search"), header, [app = QPointer(app)] {
                          auto *dropdown = app ? app->findChild<HeaderSearchDropdown *>() : nullptr;
                          return dropdown && dropdown->isVisible();
                      }});
    }
    return boxes;
}

// Types into the box as a user does and checks that the list opens where
// the box is: the page does not move (nor the box with it). The box is
// emptied again, so the page has nothing to keep.
QString suggestionsMoveThePage(const SuggestionBox &suggestions)
{
    QLineEdit *box = suggestions.box;
    QWidget *window = box->window();
    // The page around the box, whose length the open list adds to.
    QPointer<QScrollBar> pageBar;
    for (QWidget *parent = box->parentWidget(); parent && !pageBar; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent))
            pageBar = area->verticalScrollBar();
    }
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const int closedLength = pageBar ? pageBar->maximum() : 0;
    const QPoint before = box->mapTo(window, QPoint(0, 0));
    // A name the sample service knows several authors and books by.
    QTest::keyClicks(box, QStringLiteral("Ha"));
    QString problem;
    if (!QTest::qWaitFor(suggestions.isOpen, 15000)) {
        problem = QStringLiteral("no suggestions open");
    } else {
        // Any scroll it started would have run its course by now.
        QTest::qWait(400);
        const QPoint after = box && suggestions.isOpen() ? box->mapTo(window, QPoint(0, 0)) : QPoint(-1, -1);
        if (after != before)
            problem =
                QStringLiteral("the box moved from y %1 to y %2 as its list opened").arg(before.y()).arg(after.y());
    }
    if (box) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Closed, the list gives its room back before the next box is tried.
        if (!QTest::qWaitFor([&] { return !suggestions.isOpen() && (!pageBar || pageBar->maximum() == closedLength); }))
            problem = QStringLiteral("the list stays open with the box emptied");
        box->clearFocus();
    }
    QCoreApplication::processEvents();
    return problem;
}

// Whether `b` comes after `a` as the user reads the window: compared in
// their nearest common container, where a control inside a scrolling
// region stands for the whole region (it is read as one block), rows from
// top to bottom, a row from left to right.
bool readsAfter(const QWidget *a, const QWidget *b)
{
    const QWidget *common = a->parentWidget();
    while (common && !common->isAncestorOf(b))
        common = common->parentWidget();
    if (!common)
        return true;
    const auto placeOf = [common](const QWidget *widget) {
        const QWidget *shown = widget;
        for (const QWidget *child = widget, *parent = widget->parentWidget(); parent && parent != common;
             child = parent, parent = parent->parentWidget()) {
            if (auto *scroll = qobject_cast<const QAbstractScrollArea *>(parent); scroll && child == scroll->viewport())
                shown = scroll;
        }
        return QRect(shown->mapTo(common, QPoint(0, 0)), shown->size());
    };
    const QRect before = placeOf(a), after = placeOf(b);
    if (before == after)
        return true;
    const bool sameRow = after.top() < before.bottom() && before.top() < after.bottom();
    return sameRow ? after.left() >= before.left() : after.top() >= before.top();
}

bool reachableByTab(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->isWindow() && widget->width() > 0 && widget->height() > 0;
}

// The whole app where an action's reply comes late and the view it acted
// in is swapped or built again when it comes: an author's catalogue and an
// event.
struct ActingApp : AccessibleApp {
    ActingApp() : AccessibleApp(true)
    {
        service.on(QStringLiteral("/api/author-book-api.php"), [this](const HttpRequest &request) {
            const QString action = request.queryValue(QStringLiteral("action"));
            if (action == QLatin1String("my_author_books"))
                return HttpReply::json({{"success", true}, {"is_author", true}, {"items", books}});
            if (action == QLatin1String("get_author_book"))
                return HttpReply::json({{"success", true}, {"item", books.at(1)}});
            // The saved title shows when the catalogue loads again.
            QJsonObject saved = books.at(1).toObject();
            saved.insert("book_title", request.json().value("book_title"));
            books.replace(1, saved);
            HttpReply reply = HttpReply::json({{"success", true}, {"book_id", saved.value("book_id")}});
            reply.delayMs = 300;
            return reply;
        });
        service.on(QStringLiteral("/api/events.php"), [this](const HttpRequest &) {
            return HttpReply::json({{"success", true},
                                    {"event", QJsonObject{{"event_id", 5},
                                                          {"title", "Poetry night"},
                                                          {"event_date", "2099-01-10 18:00:00"},
                                                          {"is_free", 1},
                                                          {"user_registered", registered}}}});
        });
        service.on(QStringLiteral("/api/event-attend.php"), [this](const HttpRequest &) {
            registered = true;
            HttpReply reply = HttpReply::json({{"success", true}});
            reply.delayMs = 300;
            return reply;
        });
    }

    static QJsonObject book(int id, const QString &title)
    {
        return {{"book_id", id}, {"book_title", title}, {"category", "Fiction"}, {"language", "English"}};
    }

    QJsonArray books{book(1, "Oromay"), book(2, "Fikir Eske Mekabir"), book(3, "Tizita")};
    bool registered = false;
};

// How many pixels of the ring along a field's edge (a few pixels out, where
// a frame around a borderless field draws, and a few in, where the field's
// own border is) differ between two pictures of the same place.
int changedRingPixels(const QImage &before, const QImage &after, int outside, int inside)
{
    int changed = 0;
    const QRect outer = before.rect();
    const QRect inner = outer.adjusted(outside + inside, outside + inside, -(outside + inside), -(outside + inside));
    for (int y = 0; y < outer.height(); ++y) {
        for (int x = 0; x < outer.width(); ++x) {
            if (inner.contains(x, y))
                continue;
            if (colorDistance(before.pixelColor(x, y), after.pixelColor(x, y)) > 60)
                ++changed;
        }
    }
    return changed;
}

// The field as drawn in its window, with a margin around it.
QImage pictureAround(QWidget *field, int margin)
{
    QWidget *window = field->window();
    const QRect area(field->mapTo(window, QPoint(0, 0)), field->size());
    return window->grab(area.adjusted(-margin, -margin, margin, margin))
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .scaled(area.size() + QSize(2 * margin, 2 * margin));
}

QString describeWidget(const QWidget *widget)
{
    return widget ? QStringLiteral("%1 \"%2\"")
                        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                  : QStringLiteral("nothing");
}

} // namespace

class TestAppAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tableLocations().size() > 10);
        QVERIFY(tableLocations().contains(QStringLiteral("/books/7")));
    }
    void cleanupTestCase() { m_apps.clear(); }

    void everyPageIsReadable_data() { routeRows(); }
    void everyPageIsReadable()
    {
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        AccessibleApp &f = appFor(signedIn);
        f.settleAt(location);
        QStringList problems;
        QList<QPointer<QObject>> anchors;
        audit(QAccessible::queryAccessibleInterface(f.app.get()), problems, &anchors);
        // The shell's header always offers pop-ups (the community menu).
        if (f.router().hasShell() && !f.router().isShellCovered())
            QVERIFY(!anchors.isEmpty());
        auditPopups(anchors, problems);
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(f.router().location() + QStringLiteral(":\n") + problems.join('\n')));
    }

    void tabWalksEveryControlInVisualOrder_data() { routeRows(); }
    void tabWalksEveryControlInVisualOrder()
    {
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        AccessibleApp &f = appFor(signedIn);
        f.settleAt(location);
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        const QList<QWidget *> all = f.app->findChildren<QWidget *>();
        QList<QWidget *> expected;
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected), reachableByTab);
        QVERIFY(!expected.isEmpty());

        // From the first control of the window (the page navigation's Back).
        QWidget *start = f.app->findChild<QWidget *>(QStringLiteral("pageNavBack"));
        if (!reachableByTab(start))
            start = f.app->findChild<QWidget *>(QStringLiteral("pageNavReload"));
        start->setFocus(Qt::TabFocusReason);
        QList<QWidget *> visited{start};
        QStringList problems;
        for (int step = 0; step < 2 * int(expected.size()) + 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (!now || now == start)
                break;
            if (!reachableByTab(now) || now->visibleRegion().isEmpty())
                problems << QStringLiteral("focus on something not shown: %1 \"%2\"")
                                .arg(QString::fromLatin1(now->metaObject()->className()), now->objectName());
            if (now == visited.last())
                continue; // Tab moved between the links of one label
            if (visited.contains(now))
                break;
            if (!readsAfter(visited.last(), now))
                problems << QStringLiteral("Tab goes back from %1 \"%2\" to %3 \"%4\"")
                                .arg(QString::fromLatin1(visited.last()->metaObject()->className()),
                                     visited.last()->objectName(), QString::fromLatin1(now->metaObject()->className()),
                                     now->objectName());
            visited << now;
        }
        for (QWidget *widget : expected) {
            if (!visited.contains(widget))
                problems << QStringLiteral("never reached by Tab: %1 \"%2\" \"%3\"")
                                .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                     widget->accessibleName());
        }
        if (!problems.isEmpty()) {
            QStringList walk;
            for (QWidget *widget : visited)
                walk << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName());
            problems << QStringLiteral("Tab went: ") + walk.join(QStringLiteral(", "));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(f.router().location() + QStringLiteral(":\n") + problems.join('\n')));
    }

    // Every text field the keyboard reaches shows that it has the focus by
    // its border (or its frame's), not by the caret alone.
    void everyTextFieldShowsItsFocus_data() { routeRows(); }
    void everyTextFieldShowsItsFocus()
    {
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        AccessibleApp &f = appFor(signedIn);
        f.settleAt(location);
        QVERIFY(f.activate());
        constexpr int kOutside = 12;
        constexpr int kInside = 3;
        QStringList problems;
        // Held weakly: the events let through between pictures can delete
        // widgets of the page (a view rebuilt, a pop-up gone).
        QList<QPointer<QWidget>> all;
        for (QWidget *widget : f.app->findChildren<QWidget *>())
            all << widget;
        for (const QPointer<QWidget> &field : std::as_const(all)) {
            if (!field || !isTextInput(field) || !reachableByTab(field) || field->visibleRegion().isEmpty())
                continue;
            if (QWidget *focus = QApplication::focusWidget())
                focus->clearFocus();
            QCoreApplication::processEvents();
            const QImage unfocused = pictureAround(field, kOutside);
            field->setFocus(Qt::TabFocusReason);
            QVERIFY(field->hasFocus());
            QCoreApplication::processEvents();
            const QImage focused = pictureAround(field, kOutside);
            // The field's edge, once round.
            const int edge = field->width() + field->height();
            const int changed = changedRingPixels(unfocused, focused, kOutside, kInside);
            if (changed < edge)
                problems << QStringLiteral("focus does not show on %1 (%2 of its edge's pixels change): %3")
                                .arg(describeWidget(field))
                                .arg(changed)
                                .arg(field->accessibleName());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(f.router().location() + QStringLiteral(":\n") + problems.join('\n')));
    }

    // Every card of every route, on the sample service's full lists: a
    // screen reader hears what the card shows first, its title with its
    // price (or the price's text) and its corner badge, whatever the page
    // did with the card.
    void everyCardIsNamedByWhatItShows()
    {
        SampleApp f;
        QStringList problems;
        QStringList withCards;
        for (const QString &location : tableLocations()) {
            f.settleAt(location);
            if (QTest::currentTestFailed())
                return;
            QWidget *page = f.app->router().currentPage();
            const QList<CatalogBookCard *> cards = page->findChildren<CatalogBookCard *>();
            if (std::any_of(cards.begin(), cards.end(), [](CatalogBookCard *card) { return card->isVisible(); }))
                withCards << location;
            for (const QString &problem : cardNameProblems(page))
                problems << location + QStringLiteral(": ") + problem;
        }
        // The walk met the grids of the marketplace, the home page and the
        // digital library.
        for (const char *grid : {"/books", "/home", "/pdfs", "/audio"})
            QVERIFY2(withCards.contains(QString::fromLatin1(grid)), qPrintable(withCards.join(' ')));
        for (const QString &problem : std::as_const(problems))
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("%1 cards named without what they show (above)").arg(problems.size())));
    }

    // Every suggestion list of the app (the author fields of the forms, the
    // search fields of the lists and the header's search) opens in place
    // under its box: typing a name never scrolls the page, which would pull
    // the form's headings under the page bar.
    void suggestionListsOpenWithoutScrollingThePage()
    {
        SampleApp f;
        QVERIFY(f.activate());
        // The update check hides the pages while it runs.
        QTRY_VERIFY(!f.app->findChild<AppUpdateGate *>()->isChecking());
        QStringList problems;
        QStringList met;
        bool headerTried = false;
        const auto tryBoxes = [&](const QString &where) {
            // The offscreen platform takes the activation from the window
            // when a page's related section drops its old content.
            QVERIFY(f.activate());
            for (const SuggestionBox &box : suggestionBoxesIn(f.app.get(), f.app->router().currentPage())) {
                if (box.kind == QLatin1String("header search") && std::exchange(headerTried, true))
                    continue;
                met << where + QStringLiteral(" ") + box.kind;
                const QString problem = suggestionsMoveThePage(box);
                if (!problem.isEmpty())
                    problems << QStringLiteral("%1, %2: %3").arg(where, box.kind, problem);
            }
        };
        for (const QString &location : tableLocations()) {
            f.settleAt(location);
            tryBoxes(location);
        }
        // The delivery request form opens from its list, not from a route.
        f.settleAt(QStringLiteral("/delivery"));
        QAbstractButton *request = nullptr;
        for (QAbstractButton *button : f.app->router().currentPage()->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text() == QLatin1String("Request Delivery"))
                request = button;
        }
        QVERIFY(request);
        request->click();
        QTRY_VERIFY(f.app->router().currentPage()->objectName() != QLatin1String("deliveryPage"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        tryBoxes(QStringLiteral("delivery request"));
        // The home page's own search shows on narrow windows only.
        f.app->resize(800, 800);
        f.settleAt(QStringLiteral("/home"));
        tryBoxes(QStringLiteral("narrow /home"));

        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        for (const char *expected : {"/books/sell author field", "delivery request author field", "/books search field",
                                     "narrow /home search field"})
            QVERIFY2(met.contains(QString::fromLatin1(expected)), qPrintable(met.join(QStringLiteral("; "))));
        QVERIFY2(headerTried, qPrintable(met.join(QStringLiteral("; "))));
    }

    // Every field of every page, validated as a refused submit does: each
    // error shown under a field is its control's description, so a screen
    // reader on the field reads it (not the field's hint).
    void everyShownErrorIsInItsFieldsDescription_data() { routeRows(); }
    void everyShownErrorIsInItsFieldsDescription()
    {
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        AccessibleApp &f = appFor(signedIn);
        f.settleAt(location);
        validateForm(f.router().currentPage());
        QStringList problems;
        for (QWidget *widget : f.router().currentPage()->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            QString error;
            QWidget *control = nullptr;
            if (auto *text = qobject_cast<KiruTextField *>(widget)) {
                error = text->shownError();
                control = text->editor();
            } else if (auto *dropdown = qobject_cast<KiruDropdown *>(widget)) {
                error = dropdown->shownError();
                control = dropdown->comboBox();
            }
            if (error.isEmpty())
                continue;
            const QString description = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
            if (description != error)
                problems << QStringLiteral("\"%1\" shows \"%2\" but is described as \"%3\"")
                                .arg(control->accessibleName(), error, description);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(f.router().location() + QStringLiteral(":\n") + problems.join('\n')));
    }

    // Every form of every page, sent empty from the keyboard with the form
    // scrolled to its end, as a user who skipped it would: when it refuses,
    // the first field showing why (in reading order) comes into view with
    // the focus; a refusal is never told in the snack bar alone while
    // nothing was sent and no field shows it.
    void everyFormLeadsARefusalToItsField_data() { routeRows(); }
    void everyFormLeadsARefusalToItsField()
    {
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        {
            AccessibleApp &shared = appFor(signedIn);
            shared.settleAt(location);
            // A page sent elsewhere (a guest to sign in) is walked at its own row.
            if (shared.router().location() != location || !shownSubmit(shared.router().currentPage()))
                return;
        }
        // A form that goes through may sign out or leave: an app of its own.
        AccessibleApp f(signedIn);
        f.settleAt(location);
        QVERIFY(f.activate());
        sendEmptyForm(f.app.get(), f.router().currentPage(), [&f] {
            return std::count_if(f.service.requests().begin(), f.service.requests().end(),
                                 [](const HttpRequest &request) { return request.method != "GET"; });
        });
    }

    // A drop-down of the sell form, prefilled or chosen from the keyboard:
    // screen readers still name it by its label, and read what it holds as
    // its value.
    void dropDownsKeepTheirNameWhenFilled_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("category") << QStringLiteral("sellCategory") << QStringLiteral("Category *");
        QTest::newRow("language") << QStringLiteral("sellLanguage") << QStringLiteral("Language");
        QTest::newRow("city") << QStringLiteral("sellCity") << QStringLiteral("City *");
    }
    void dropDownsKeepTheirNameWhenFilled()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        AccessibleApp f(true);
        f.settleAt(QStringLiteral("/books/sell"));
        QVERIFY(f.activate());
        auto *holder = f.find<QWidget>(field);
        QVERIFY(holder);
        auto *combo = holder->findChild<QComboBox *>();
        QVERIFY(combo && combo->isVisible());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
        QTRY_COMPARE(iface->text(QAccessible::Name), label);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Value), combo->currentText());

        const QString before = combo->currentText();
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(!combo->currentText().isEmpty() && combo->currentText() != before);
        QCOMPARE(iface->text(QAccessible::Name), label);
        QCOMPARE(iface->text(QAccessible::Value), combo->currentText());
        QCOMPARE(iface->text(QAccessible::Description), combo->currentText());
        QCOMPARE(visibleLabelOf(combo), label);
    }

    // Rows of lists as a screen reader meets them: the rental requests of
    // "My rentals" and the marketplace books tied to an audio book are
    // named controls the keyboard reaches, as everything else on the page.
    void listRowsAreNamedControls_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("rental requests") << QStringLiteral("/rentals/mine?tab=requests")
                                         << QStringLiteral("rentalTransactionCard")
                                         << QStringLiteral("Oromay, Hanna Girma, Pending");
        QTest::newRow("marketplace books of an audio book")
            << QStringLiteral("/audio/7") << QStringLiteral("connectedStackedEntry")
            << QStringLiteral("Fikir Eske Mekabir, Haddis Alemayehu \u00B7 ETB 250");
    }
    void listRowsAreNamedControls()
    {
        QFETCH(QString, location);
        QFETCH(QString, row);
        QFETCH(QString, name);
        AccessibleApp f(true);
        f.service.on(QStringLiteral("/api/rentals-api.php"), [](const HttpRequest &) {
            const QJsonObject request{{"transaction_id", 3},          {"rental_book_id", 11}, {"title", "Oromay"},
                                      {"renter_name", "Hanna Girma"}, {"status", "pending"},  {"stake_amount", 300},
                                      {"daily_rental_rate", 20}};
            return HttpReply::json({{"success", true},
                                    {"books", QJsonArray()},
                                    {"incoming", QJsonArray{request}},
                                    {"requests", QJsonArray()}});
        });
        f.service.reply(
            QStringLiteral("/api/audio-api.php"),
            {{"success", true},
             {"book", QJsonObject{{"audio_book_id", 7}, {"title", "Oromay (audio)"}, {"author_name", "Bealu Girma"}}}});
        const QJsonArray books{QJsonObject{{"title", "Fikir Eske Mekabir"},
                                           {"author_name", "Haddis Alemayehu"},
                                           {"price", 250},
                                           {"listing_location", "/books/1"}},
                               QJsonObject{{"title", "Oromay"}, {"listing_location", "/books/3"}}};
        f.service.reply(QStringLiteral("/api/content-connections.php"),
                        {{"success", true},
                         {"sections", QJsonObject{{"marketplace", QJsonObject{{"items", books}, {"has_more", false}}}}},
                         {"unavailable", QJsonArray()}});
        f.settleAt(location);
        QWidget *page = f.router().currentPage();
        QList<QWidget *> rows;
        QTRY_VERIFY(!(rows = page->findChildren<QWidget *>(row)).isEmpty() && rows.first()->isVisible());
        QCoreApplication::processEvents();
        auto *card = rows.first()->findChild<QWidget *>(QStringLiteral("featureCard"));
        QVERIFY(card);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(iface->state().focusable);
        QStringList problems;
        audit(QAccessible::queryAccessibleInterface(page), problems, nullptr);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A card opened from the keyboard: the focus goes to the new page (its
    // title), which is named for screen readers; Tab goes on to the page's
    // controls; Back from the keyboard gives the card its focus again. A
    // field being typed in keeps the focus through a navigation.
    void openingAPageByACardFocusesItsTitle()
    {
        AccessibleApp &f = appFor(false);
        f.settleAt(QStringLiteral("/books"));
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        QWidget *list = f.router().currentPage();
        QWidget *card = nullptr;
        for (QWidget *widget : list->findChildren<QWidget *>(QStringLiteral("catalogBookCard"))) {
            if (widget->isVisible() && widget->focusPolicy() & Qt::TabFocus) {
                card = widget;
                break;
            }
        }
        QVERIFY(card);
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_VERIFY(f.router().currentPage() != list);
        auto *page = qobject_cast<BookDetailPage *>(f.router().currentPage());
        QVERIFY(page);
        // The offscreen platform takes the activation from the window when
        // the related section drops its old content; activated again, the
        // window gives the focus back to its focused control.
        QTRY_VERIFY(page->relatedContent() && !page->relatedContent()->isLoading());
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        QTRY_COMPARE(QApplication::focusWidget(), pageTitleLabel(page));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(page->isAncestorOf(focus));
        QCOMPARE(focus->objectName(), QStringLiteral("appBarTitle"));
        QVERIFY(!(focus->focusPolicy() & Qt::TabFocus));
        QCOMPARE(QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name), QStringLiteral("Book details"));
        QCOMPARE(QAccessible::queryAccessibleInterface(page)->text(QAccessible::Name), QStringLiteral("Book details"));
        QTest::keyClick(focus, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(QApplication::focusWidget()->focusPolicy() & Qt::TabFocus);

        auto *back = f.app->findChild<QWidget *>(QStringLiteral("pageNavBack"));
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Return);
        QTRY_COMPARE(f.router().currentPage(), list);
        QTRY_COMPARE(QApplication::focusWidget(), card);

        auto *search = f.app->findChild<QLineEdit *>(QStringLiteral("headerSearchField"));
        QVERIFY(search && search->isVisible());
        search->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(search, QStringLiteral("fik"));
        f.settleAt(QStringLiteral("/community"));
        QTest::keyClicks(search, QStringLiteral("ir"));
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(search->text(), QStringLiteral("fikir"));
    }

    // An action whose view is swapped or built again when its late reply
    // comes: the focus stays on the control that acted while it is there,
    // else goes to a control of the view shown or its title; never to the
    // page bar, the page's own Back or nothing.
    void theFocusStaysInThePageAfterAnAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("author book saved") << QStringLiteral("save book");
        QTest::newRow("event attended") << QStringLiteral("attend event");
    }
    void theFocusStaysInThePageAfterAnAction()
    {
        QFETCH(QString, action);
        ActingApp f;
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        QWidget *page = nullptr;
        // The control that should end with the focus: the card of the book
        // saved (in the list loaded again), the event's new attendance
        // button.
        std::function<QWidget *()> expected;
        if (action == QLatin1String("save book")) {
            auto *list = f.open<MyAuthorBooksPage>(QStringLiteral("/author/books"));
            page = list;
            QTRY_VERIFY(list->grid() && list->grid()->cardAt(1) && list->grid()->cardAt(1)->isVisible());
            QWidget *card = list->grid()->cardAt(1);
            card->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card, Qt::Key_Return);
            AuthorBookFormPage *form = nullptr;
            QTRY_VERIFY((form = f.page<AuthorBookFormPage>()) && form->form() && form->isVisible());
            QLineEdit *title = form->titleField()->lineEdit();
            QTRY_COMPARE(title->text(), QStringLiteral("Fikir Eske Mekabir"));
            title->setFocus(Qt::TabFocusReason);
            QTest::keyClick(title, Qt::Key_End);
            QTest::keyClicks(title, QStringLiteral(" II"));
            QWidget *save = form->submitBar()->button();
            save->setFocus(Qt::TabFocusReason);
            QTest::keyClick(save, Qt::Key_Space);
            QTRY_COMPARE(f.router().currentPage(), page);
            // The catalogue loads again quietly and shows the new title.
            QTRY_VERIFY(list->grid() && list->grid()->cardAt(1) &&
                        list->grid()->cardAt(1)->accessibleName().contains(QStringLiteral("Fikir Eske Mekabir II")));
            expected = [list]() -> QWidget * { return list->grid()->cardAt(1); };
        } else {
            auto *event = f.open<EventDetailPage>(QStringLiteral("/events/5"));
            page = event;
            QTRY_VERIFY(event->body() && event->body()->attendanceButton() &&
                        event->body()->attendanceButton()->isVisible());
            QWidget *attend = event->body()->attendanceButton();
            attend->setFocus(Qt::TabFocusReason);
            QTest::keyClick(attend, Qt::Key_Space);
            QTRY_COMPARE(f.service.requestCount(QStringLiteral("/api/event-attend.php")), 1);
            QTRY_VERIFY(event->body() && event->body()->attendanceText() == QStringLiteral("Cancel attendance"));
            expected = [event]() -> QWidget * { return event->body()->attendanceButton(); };
        }
        QTRY_COMPARE(f.service.answeredCount(QStringLiteral("/api/author-book-api.php")),
                     f.service.requestCount(QStringLiteral("/api/author-book-api.php")));
        QTRY_COMPARE(f.service.answeredCount(QStringLiteral("/api/events.php")),
                     f.service.requestCount(QStringLiteral("/api/events.php")));
        QTRY_VERIFY2(QApplication::focusWidget() == expected(),
                     qPrintable(describeWidget(QApplication::focusWidget())));
        QVERIFY(page->isAncestorOf(QApplication::focusWidget()));
    }

private:
    // One app per sign-in state, going from page to page.
    AccessibleApp &appFor(bool signedIn)
    {
        std::unique_ptr<AccessibleApp> &app = m_apps[signedIn];
        if (!app)
            app = std::make_unique<AccessibleApp>(signedIn);
        return *app;
    }

    void routeRows()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("signedIn");
        for (const QString &location : tableLocations()) {
            for (const bool signedIn : {false, true}) {
                const QString row = location + (signedIn ? QStringLiteral(", signed in") : QStringLiteral(", guest"));
                QTest::newRow(qPrintable(row)) << location << signedIn;
            }
        }
    }

    std::map<bool, std::unique_ptr<AccessibleApp>> m_apps;
};

KIRU_TEST_MAIN(TestAppAccessibility)
#include "tst_app_accessibility.moc"
