#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "core/widgets/focus_return.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/keyboard_focus_internal.h"

// Where the keyboard focus goes when what holds it goes: a control hidden,
// deleted or built again, a pop-up window closed. Installed with the
// keyboard interaction (keyboard_focus.cpp).

namespace kiru {

namespace {

bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

// A part of a window that a screen reader can say nothing of: no control,
// and no name (a page is named by its title, a title by its text).
bool isUnnamedPart(QWidget *widget)
{
    if (widget->isWindow() || focus_detail::takesTyping(widget))
        return false;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return !iface || (!isControlRole(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty());
}

// Dialogs, menus and pop-up panels are windows of their own.
bool isPopupWindow(const QWidget *widget)
{
    if (!widget->isWindow() || !widget->parentWidget())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Dialog || type == Qt::Popup || type == Qt::Sheet;
}

class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QObject *parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now)
                scheduleKeep();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            followFocus(widget, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::Show:
            followPopupShown(widget);
            break;
        case QEvent::Hide:
            followPopupHidden(widget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The focus is never lost, nor left on an unnamed part of the window,
    // when the control that had it goes (hidden, deleted, its view built
    // again): it goes to the nearest named control, else the page's title
    // (FocusReturn::nearbyTarget). Tab and clicks go where the user takes
    // them; a pop-up window gives the focus back as it closes
    // (followPopupHidden); the kit's own rest while a control is at work
    // (holdFocusUntilAControlShows) and a rest between two pages (the page
    // shown next places the focus as it arrives) are left alone.
    void followFocus(QWidget *widget, Qt::FocusReason reason)
    {
        if (widget->isWindow() || isPopupWindow(widget->window()))
            return;
        // A window activated again whose focused control went while it was
        // not active: Qt gives the focus to its first control, the page bar.
        if (reason == Qt::ActiveWindowFocusReason && widget->window() == m_last.window() &&
            focus_detail::inPageBar(widget) && !(m_last.control() && m_last.control()->isVisible())) {
            m_replaceActivation = widget;
            scheduleKeep();
            return;
        }
        if (!isUnnamedPart(widget)) {
            m_last = FocusReturn(widget);
            return;
        }
        if (reason == Qt::OtherFocusReason || reason == Qt::ActiveWindowFocusReason)
            scheduleKeep();
    }

    void scheduleKeep()
    {
        if (std::exchange(m_keepScheduled, true))
            return;
        // Once the action that moved it is over.
        QTimer::singleShot(0, this, [this] {
            m_keepScheduled = false;
            keep();
        });
    }

    void keep()
    {
        // The window's own focus, given back when it is active again.
        QWidget *window = m_last.window();
        const QWidget *modal = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || QApplication::activePopupWidget() || (modal && modal != window))
            return;
        QWidget *focus = window->focusWidget();
        const bool activation = focus && focus == std::exchange(m_replaceActivation, nullptr);
        if (focus && !activation && (!isUnnamedPart(focus) || isHoldingFocus(focus)))
            return;
        // Cleared from a control still shown (a search sent): whoever
        // cleared it places it.
        if (!focus && m_last.control() && m_last.control()->isVisible())
            return;
        // What replaced the control takes its place first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget *target = m_last.nearbyTarget();
        if (!target || target == focus)
            return;
        target->setFocus(Qt::OtherFocusReason);
        if (keyboardInUse())
            focus_detail::bringIntoView(target);
    }

    void followPopupShown(QWidget *popup)
    {
        if (!isPopupWindow(popup) || m_returns.contains(popup))
            return;
        QWidget *below = popup->parentWidget()->window();
        QWidget *opener = QApplication::focusWidget();
        if (!opener || opener->window() == popup)
            opener = below->focusWidget();
        if (!opener)
            return;
        // The focus rests around the control that opened it while that
        // control is disabled: the focus goes back to the control.
        if (QWidget *acted = controlFocusRestsFor(opener))
            opener = acted;
        // Opened by the answer of another pop-up that has just closed: the
        // focus goes back where that one's would have.
        const auto earlier = m_returns.constFind(opener->window());
        const FocusReturn back =
            earlier != m_returns.cend() && !opener->window()->isVisible() ? earlier.value() : FocusReturn(opener);
        m_returns.insert(popup, back);
        connect(popup, &QObject::destroyed, this, [this, popup] { m_returns.remove(popup); });
    }

    void followPopupHidden(QWidget *popup)
    {
        if (!m_returns.contains(popup))
            return;
        // A copy: giving the focus back may show another pop-up, which
        // changes the table.
        const FocusReturn back = m_returns.value(popup);
        // At once, so the window below takes the control back when it is
        // activated, and again once the answer has been acted on (its
        // action may disable the control or build its view again).
        back.restore();
        QTimer::singleShot(0, this, [back] { back.restore(); });
    }

    // Where the focus last rested on a named control or a field of a window
    // that is no pop-up.
    FocusReturn m_last;
    bool m_keepScheduled = false;
    QPointer<QWidget> m_replaceActivation;
    QHash<QObject *, FocusReturn> m_returns;
};

QPointer<FocusKeeper> g_keeper;

} // namespace

void focus_detail::installFocusKeeper()
{
    if (g_keeper || !qApp)
        return;
    g_keeper = new FocusKeeper(qApp);
    qApp->installEventFilter(g_keeper);
}

} // namespace kiru
