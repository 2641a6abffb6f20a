#pragma once

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QStringList>

class QAbstractButton;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;

namespace kiru {

// Accessibility of the kit's own views, installed once by the root view:
// painted controls and floating panels announce a proper role, and a button
// that opens a pop-up window carries the pop-up as its accessible child
// while it is open (screen readers leave pop-up windows out of the
// application's tree otherwise).
void installKitAccessibility();

// The role announced for a widget whose class says nothing of it (a painted
// card is a button, a floating panel a dialog, a mark that answers alone a
// radio button: its checked state goes with it). Read each time it is
// asked, so it may change. As for pop-up anchors, Qt's own classes keep Qt's
// interface (use AccessibleFrame or a subclass).
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// A painted view (a card) that screen readers name by what it shows: its
// texts as the user reads them first (a title, then its price...). A widget
// with an announced role (setAccessibleRole) that is also such a face is
// named by them; a name the page gives it adds to them, never replaces
// them, so no page can leave out what the card shows.
class AccessibleFace {
public:
    virtual ~AccessibleFace() = default;
    virtual QStringList accessibleFaceTexts() const = 0;
};

// The name of a face: its texts, then the page's name when it says more.
QString accessibleFaceName(const AccessibleFace &face, const QString &pageName);

// Makes the widget a page for screen readers: a pane named by its own
// accessible name, else by its title (pageTitleOf), read each time it is
// asked, as a title may come with the content.
void markAsPage(QWidget *page);
// The page (markAsPage) that holds the widget, if any.
QWidget *pageAround(QWidget *widget);
// The page shown in the window (markAsPage), if any.
QWidget *shownPageIn(const QWidget *window);
// The label that shows the page's title: its app bar's, if it has one.
QLabel *pageTitleLabel(const QWidget *page);
// The page's title: its app bar's title, else the text shown at its top.
QString pageTitleOf(const QWidget *page);

// Marks `anchor` as the button that opens `popup` (a menu or a panel
// window, made a child of the anchor): it announces a pop-up, says whether
// it is open, and while it is open the pop-up is its last accessible child.
// The anchor is a class of its own (a Q_OBJECT subclass): Qt's interface
// for its own button classes is chosen before the kit's. `popup` may follow
// later (null until it is built).
void setAccessiblePopup(QAbstractButton *anchor, QWidget *popup);

// After a pop-up has opened: when the keyboard opened it, the focus moves
// to its first control (a menu's first entry), so Tab and the arrows work
// in it at once. Closing a pop-up window gives the focus back to the
// window's focused control by itself.
void focusIntoPopup(QWidget *popup);
void focusIntoMenu(QMenu *menu);

// The first control of `container` that Tab can reach.
QWidget *firstFocusableIn(QWidget *container);

// A picture at the start of a text field (a search glass): screen readers
// meet it as a picture, never as a button, and a click goes to the field.
void addFieldIcon(QLineEdit *field, const QIcon &icon);
// The field's own clear button, named "Clear text" for screen readers.
void enableClearButton(QLineEdit *field);

// Tells screen readers to read a message out (a snack bar appearing).
void announceAlert(QWidget *source);

// A frame announced with a role of its own (the account menu's panel as a
// dialog, a snack bar as an alert); Qt's rules would call it a plain frame.
class AccessibleFrame : public QFrame {
    Q_OBJECT
public:
    explicit AccessibleFrame(QAccessible::Role role, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
};

// A drop-down that screen readers name by its label (its accessible name,
// else its buddy label) whatever it holds; the chosen entry is its value and
// its description. On Linux Qt's own interface names a drop-down by its
// current text, so a filled one would lose its label.
class LabelledComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LabelledComboBox(QWidget *parent = nullptr);
};

} // namespace kiru
