/*
 * Tells assistive technology what the kit's widgets are, and moves the focus into pop-ups and
 * menus opened from the keyboard. The setters store a role, a pop-up or a page mark as properties
 * on the widget; kitFactory reads the role and pop-up marks when Qt asks for an interface and
 * picks a matching class. Those classes read the widget again at each query, so later changes need
 * no new interface. Qt keeps an interface once made, which is why a first mark goes through
 * renewInterface. Page names come from the app bar's title or, without one, from the topmost text.
 */
#include "core/widgets/kit_accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

#include "core/widgets/keyboard_focus.h"

namespace kiru {

namespace {

// Kept on the widget itself, so the marks go when it does. An invalid value means the mark was
// never set, which kitFactory and the setters test.
constexpr const char *kRoleProperty = "kiruAccessibleRole";
constexpr const char *kPopupProperty = "kiruAccessiblePopup";
constexpr const char *kPageProperty = "kiruAccessiblePage";

QString buttonText(const QWidget *widget)
{
    // A name set by hand wins over the label. The label loses its mnemonic mark: "&Save" is read
    // as "Save".
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QString(button->text()).remove(QLatin1Char('&'));
    return {};
}

// Presses a painted control the way the keyboard does.
void press(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->click();
        return;
    }
    // Both halves of the key stroke are sent, since a control may act on the release. sendEvent
    // runs the application's event filters, so an installed keyboard interaction notes the
    // keyboard as in use before the widget reacts, and a pop-up it opens can take the focus.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(widget, &up);
}

// Decides both whether the name comes from buttonText and whether the press action is offered.
bool isPressable(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::ListItem || role == QAccessible::Link ||
           role == QAccessible::ButtonMenu || role == QAccessible::RadioButton || role == QAccessible::CheckBox;
}

// A widget announced with the role its property names.
class RoleAccessible : public QAccessibleWidget {
public:
    explicit RoleAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    // Read from the property at each query, so setAccessibleRole can change the role of an
    // interface already in use.
    QAccessible::Role role() const override { return QAccessible::Role(widget()->property(kRoleProperty).toInt()); }

    QString text(QAccessible::Text t) const override
    {
        // The order matters: a painted face speaks for itself first, then a pressable role takes
        // its button text, and after those an unnamed page takes its title. The cast is dynamic
        // because the widget's static type says nothing about AccessibleFace.
        if (const auto *face = dynamic_cast<const AccessibleFace *>(widget()); face && t == QAccessible::Name)
            return accessibleFaceName(*face, widget()->accessibleName());
        if (t == QAccessible::Name && isPressable(role()))
            return buttonText(widget());
        // A page is named by its title, which may come with its content.
        if (t == QAccessible::Name && widget()->property(kPageProperty).toBool() &&
            widget()->accessibleName().isEmpty())
            return pageTitleOf(widget());
        return QAccessibleWidget::text(t);
    }

    // A checkable button (a radio mark) says whether it is checked.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget()); button && button->isCheckable()) {
            s.checkable = true;
            s.checked = button->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (isPressable(role()) && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        // The same conditions as in actionNames, so a press is carried out just when it is
        // offered.
        if (name == pressAction() && isPressable(role()) && widget()->isEnabled())
            press(widget());
        else
            QAccessibleWidget::doAction(name);
    }
};

// A button that opens a pop-up window; while open the pop-up is its child.
class PopupAnchorAccessible : public QAccessibleWidget {
public:
    explicit PopupAnchorAccessible(QAbstractButton *anchor) : QAccessibleWidget(anchor, QAccessible::ButtonMenu) {}

    // The QPointer turns null when the pop-up is deleted, and the button then reports itself
    // closed.
    QWidget *popup() const { return widget()->property(kPopupProperty).value<QPointer<QWidget>>(); }
    bool isOpen() const
    {
        const QWidget *shown = popup();
        return shown && shown->isVisible();
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? buttonText(widget()) : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expandable = true;
        s.expanded = isOpen();
        s.pressed = static_cast<QAbstractButton *>(widget())->isDown();
        return s;
    }

    // childCount, child and indexOfChild must agree: the open pop-up comes right after the
    // button's own children. With no children of its own and the pop-up open, the count is 1,
    // child(0) is the pop-up and its index is 0.
    int childCount() const override { return QAccessibleWidget::childCount() + (isOpen() ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index == own && isOpen())
            return QAccessible::queryAccessibleInterface(popup());
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compared by widget, as the pop-up's interface belongs to Qt and is not held here.
        if (child && isOpen() && child->object() == popup())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names = QStringList{pressAction(), showMenuAction()} + names;
        return names;
    }

    void doAction(const QString &name) override
    {
        // Both actions run the same click, so the button's own handler decides what happens to the
        // pop-up.
        if ((name == pressAction() || name == showMenuAction()) && widget()->isEnabled())
            static_cast<QAbstractButton *>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// Qt's drop-down interface, with the label kept as the name.
class LabelledComboAccessible : public QAccessibleWidget {
public:
    explicit LabelledComboAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
    // In an editable drop-down the typed text counts, even when it matches no entry.
    QString shownValue() const
    {
        return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text() : combo()->currentText();
    }

    QString text(QAccessible::Text t) const override
    {
        // The name is left to the base class, so the choice does not replace the label. The shown
        // value is given as the value, and again as the description when there is none.
        if (t == QAccessible::Value)
            return shownValue();
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Description && own.isEmpty() ? shownValue() : own;
    }

    // The entries' list, and the text field of an editable drop-down.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    // The reverse of child: 0 for the list, 1 for the field of an editable drop-down, -1 for
    // anything else.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        return combo()->isEditable() && child->object() == combo()->lineEdit() ? 1 : -1;
    }
    // Only the field can be hit, as the list opens in a window of its own. The field's geometry is
    // in the drop-down's coordinates, so the global point is mapped first.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QLineEdit *field = combo()->isEditable() ? combo()->lineEdit() : nullptr;
        return field && field->geometry().contains(combo()->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &name) override
    {
        // Both names toggle the list; any other is ignored.
        if (name != showMenuAction() && name != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// Null hands the widget on to Qt's other factories. The order of the tests settles overlaps: the
// drop-down goes by its type, and a button with both a pop-up and a role gets the pop-up's
// interface.
QAccessibleInterface *kitFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (auto *combo = qobject_cast<LabelledComboBox *>(widget))
        return new LabelledComboAccessible(combo);
    if (auto *anchor = qobject_cast<QAbstractButton *>(widget); anchor && widget->property(kPopupProperty).isValid())
        return new PopupAnchorAccessible(anchor);
    if (widget->property(kRoleProperty).isValid())
        return new RoleAccessible(widget);
    return nullptr;
}

bool g_installed = false;

// Qt builds and keeps a widget's interface as soon as anything about it is
// announced (setting its accessible name does): one made before the kit's
// property was set is dropped, so the next query makes the kit's.
void renewInterface(QWidget *widget)
{
    // The query builds an interface when there is none, which may already be the kit's and is then
    // kept.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (iface && !dynamic_cast<RoleAccessible *>(iface) && !dynamic_cast<PopupAnchorAccessible *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

// Joins the texts a face shows and adds the page's name unless they already contain it. Texts " 12
// ", "" and "Open" with the name "Orders" give "12, Open, Orders"; a single text "Orders today"
// stays as it is. The comparison is case-sensitive.
QString accessibleFaceName(const AccessibleFace &face, const QString &pageName)
{
    QStringList parts;
    const QStringList texts = face.accessibleFaceTexts();
    for (const QString &text : texts) {
        if (!text.trimmed().isEmpty())
            parts.append(text.trimmed());
    }
    QString shown = parts.join(QStringLiteral(", "));
    const QString added = pageName.trimmed();
    if (added.isEmpty() || shown.contains(added))
        return shown;
    return shown.isEmpty() ? added : shown + QStringLiteral(", ") + added;
}

void installKitAccessibility()
{
    // The first call finds false and leaves true behind, so later calls stop here.
    if (std::exchange(g_installed, true))
        return;
    QAccessible::installFactory(kitFactory);
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    // Must be read before the property is written. Only the first role calls for a new interface,
    // as RoleAccessible picks up later ones by itself.
    const bool known = widget->property(kRoleProperty).isValid();
    widget->setProperty(kRoleProperty, int(role));
    if (!known)
        renewInterface(widget);
}

void markAsPage(QWidget *page)
{
    // Marking a page again changes nothing, so a role given to it since then is not set back to
    // Pane.
    if (page->property(kPageProperty).toBool())
        return;
    page->setProperty(kPageProperty, true);
    setAccessibleRole(page, QAccessible::Pane);
}

QWidget *pageAround(QWidget *widget)
{
    // The search starts at the widget itself and stops before the window, so a mark on the window
    // is not found.
    for (QWidget *part = widget; part && !part->isWindow(); part = part->parentWidget()) {
        if (part->property(kPageProperty).toBool())
            return part;
    }
    return nullptr;
}

QWidget *shownPageIn(const QWidget *window)
{
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisible needs every ancestor shown too, so pages kept hidden are passed over.
        if (widget->property(kPageProperty).toBool() && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QLabel *pageTitleLabel(const QWidget *page)
{
    const QList<QLabel *> titles = page->findChildren<QLabel *>(QStringLiteral("appBarTitle"));
    for (QLabel *title : titles) {
        // Visibility is judged relative to the page, so a page that is not on screen yet already
        // has its title.
        if (title->isVisibleTo(page) && !title->text().trimmed().isEmpty())
            return title;
    }
    return nullptr;
}

QString pageTitleOf(const QWidget *page)
{
    if (const QLabel *title = pageTitleLabel(page))
        return title->text().trimmed();
    // A page may hide its app bar while it loads: its title still names it.
    if (const auto *title = page->findChild<QLabel *>(QStringLiteral("appBarTitle"));
        title && !title->text().trimmed().isEmpty())
        return title->text().trimmed();
    // A page without an app bar: the text shown at its top heads it.
    QList<QWidget *> texts;
    const QList<QLabel *> labels = page->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->isVisibleTo(page) && !label->text().trimmed().isEmpty())
            texts.append(label);
    }
    // The cast holds because only labels were put in the list.
    const auto *top = static_cast<const QLabel *>(firstInReadingOrder(page, texts));
    if (!top)
        return {};
    // Markup is removed where the label would render it: "<b>Orders</b>" is read as "Orders",
    // while a plain-text label keeps its tags as shown.
    const QString text = top->text();
    return (top->textFormat() == Qt::PlainText || !Qt::mightBeRichText(text))
               ? text.trimmed()
               : QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
}

void setAccessiblePopup(QAbstractButton *anchor, QWidget *popup)
{
    // The anchor refers to the pop-up without owning it. A later call can put another pop-up in
    // its place, since the interface looks it up at each query.
    const bool known = anchor->property(kPopupProperty).isValid();
    anchor->setProperty(kPopupProperty, QVariant::fromValue(QPointer<QWidget>(popup)));
    if (!known)
        renewInterface(anchor);
}

QWidget *firstFocusableIn(QWidget *container)
{
    // The focus chain is a ring that may also pass through widgets outside the container, hence
    // the ancestor test; coming back to the container ends the search. Visibility is relative to
    // the container, so this works before it is shown.
    for (QWidget *candidate = container->nextInFocusChain(); candidate && candidate != container;
         candidate = candidate->nextInFocusChain()) {
        if (container->isAncestorOf(candidate) && candidate->isVisibleTo(container) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus))
            return candidate;
    }
    return nullptr;
}

void focusIntoPopup(QWidget *popup)
{
    // After a mouse press the focus stays where it is.
    if (!popup || !keyboardInUse())
        return;
    // The Tab reason makes the keyboard interaction scroll the control into view and keep the
    // focus ring in use.
    if (QWidget *first = firstFocusableIn(popup))
        first->setFocus(Qt::TabFocusReason);
}

void focusIntoMenu(QMenu *menu)
{
    if (!menu || !keyboardInUse())
        return;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // Separators and entries that are disabled or hidden are skipped, so the keyboard starts
        // on one that can be chosen.
        if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
            menu->setActiveAction(action);
            return;
        }
    }
}

void addFieldIcon(QLineEdit *field, const QIcon &icon)
{
    QAction *action = field->addAction(icon, QLineEdit::LeadingPosition);
    // The field shows the action through a tool button of its own, found here by its default
    // action. The icon is mere decoration, so it is announced as a graphic, lets clicks through to
    // the field and takes no focus.
    const QList<QToolButton *> buttons = field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == action) {
            setAccessibleRole(button, QAccessible::Graphic);
            button->setAttribute(Qt::WA_TransparentForMouseEvents);
            button->setFocusPolicy(Qt::NoFocus);
        }
    }
}

void enableClearButton(QLineEdit *field)
{
    // Comes first because Qt creates the clear action here. It is then recognised by Qt's internal
    // object name; if none matches, its text is left alone.
    field->setClearButtonEnabled(true);
    const QList<QAction *> actions = field->actions();
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction"))
            action->setText(QStringLiteral("Clear text"));
    }
}

void announceAlert(QWidget *source)
{
    // Handled before updateAccessibility returns, so the event can live on the stack.
    QAccessibleEvent event(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

AccessibleFrame::AccessibleFrame(QAccessible::Role role, QWidget *parent, Qt::WindowFlags flags) : QFrame(parent, flags)
{
    // Set during construction, so the role is in place before a caller names the frame.
    setAccessibleRole(this, role);
}

// Nothing to set up: the type alone makes kitFactory choose LabelledComboAccessible.
LabelledComboBox::LabelledComboBox(QWidget *parent) : QComboBox(parent) {}

} // namespace kiru

#include "moc_kit_accessibility.cpp"
