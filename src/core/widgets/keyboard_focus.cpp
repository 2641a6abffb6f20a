#include "core/widgets/keyboard_focus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "core/widgets/focus_ring.h"
#include "core/widgets/keyboard_focus_internal.h"

namespace kiru {

namespace {

bool g_keyboard = false;

constexpr const char *kPinnedBarProperty = "kiruPinnedBar";

bool isPinnedBar(const QWidget *widget)
{
    return widget->property(kPinnedBarProperty).toBool();
}

bool isInPinnedBar(const QWidget *widget)
{
    for (const QWidget *part = widget; part && !part->isWindow(); part = part->parentWidget()) {
        if (isPinnedBar(part))
            return true;
    }
    return false;
}

// The height at the top of the viewport that pinned bars cover once the
// view scrolls up (a pinned bar that scrolled away comes back then).
int pinnedHeight(const QWidget *viewport, const QWidget *widget)
{
    int covered = 0;
    for (QObject *object : viewport->children()) {
        auto *bar = qobject_cast<QWidget *>(object);
        if (bar && isPinnedBar(bar) && !bar->isHidden() && !bar->isAncestorOf(widget))
            covered = qMax(covered, bar->height());
    }
    return covered;
}

// Fields show the navy focused border of the theme; a ring around it would
// be a second one.
bool showsOwnFocus(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
        qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
        qobject_cast<const QComboBox *>(widget))
        return true;
    // The list of an open drop-down highlights its current row.
    return qobject_cast<const QAbstractItemView *>(widget) && widget->window()->inherits("QComboBoxPrivateContainer");
}

bool wantsRing(const QWidget *widget)
{
    return widget && !widget->isWindow() && !showsOwnFocus(widget);
}

// Enter and Return press a focused push, tool or painted button. Check
// boxes and radio buttons keep Qt's way: Space toggles them, Enter reaches
// the dialog's default button.
bool pressFocusedButton(QObject *receiver, const QKeyEvent *key)
{
    if (key->isAutoRepeat() || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto *button = qobject_cast<QAbstractButton *>(receiver);
    if (!button || !button->hasFocus() || !button->isEnabled() || qobject_cast<QCheckBox *>(button) ||
        qobject_cast<QRadioButton *>(button))
        return false;
    button->click();
    return true;
}

} // namespace

bool focus_detail::takesTyping(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

bool focus_detail::inPageBar(const QWidget *widget)
{
    for (const QWidget *part = widget; part && !part->isWindow(); part = part->parentWidget()) {
        if (part->objectName() == QLatin1String("pageNavigationBar"))
            return true;
    }
    return false;
}

void focus_detail::bringIntoView(QWidget *widget)
{
    // A grid that scrolls inside a scrolling page brings the control into
    // its own view before the page brings the grid.
    for (QWidget *parent = widget->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent)) {
            scroll->ensureWidgetVisible(widget);
            continue;
        }
        // Views that place their controls in the viewport by hand (the
        // catalogue grid) scroll by their bar and move the controls with it.
        auto *area = qobject_cast<QAbstractScrollArea *>(parent);
        if (!area || !area->viewport()->isAncestorOf(widget))
            continue;
        QScrollBar *bar = area->verticalScrollBar();
        const int top = widget->mapTo(area->viewport(), QPoint(0, 0)).y();
        const int bottom = top + widget->height();
        const int shown = area->viewport()->height();
        // Clear of the bars pinned over the content's top.
        const int clear = pinnedHeight(area->viewport(), widget);
        if (top < clear && !isInPinnedBar(widget))
            bar->setValue(bar->value() + top - clear);
        else if (bottom > shown)
            bar->setValue(bar->value() + qMin(bottom - shown, qMax(0, top - clear)));
    }
}

namespace {

class KeyboardInteraction : public QObject {
public:
    explicit KeyboardInteraction(QObject *parent) : QObject(parent) {}

    QWidget *ringTarget() const { return m_ring ? m_ring->target() : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            setKeyboard(true);
            if (pressFocusedButton(watched, static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            setKeyboard(false);
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType()) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                    focus_detail::bringIntoView(static_cast<QWidget *>(watched));
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                    reason == Qt::ShortcutFocusReason)
                    g_keyboard = true;
                else if (reason == Qt::MouseFocusReason)
                    g_keyboard = false;
                scheduleSync();
            }
            break;
        case QEvent::FocusOut:
            if (watched->isWidgetType())
                scheduleSync();
            break;
        case QEvent::Polish:
            // A scroll area is no stop for Tab of its own: its controls are,
            // and the keys they leave unused reach it and scroll it.
            if (auto *scroll = qobject_cast<QScrollArea *>(watched))
                scroll->setFocusPolicy(Qt::NoFocus);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void setKeyboard(bool keyboard)
    {
        if (g_keyboard == keyboard)
            return;
        g_keyboard = keyboard;
        scheduleSync();
    }

    // Focus moves in steps (out of one widget, into the next): the ring
    // follows once they are over.
    void scheduleSync()
    {
        if (m_syncScheduled)
            return;
        m_syncScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_syncScheduled = false;
            sync();
        });
    }

    void sync()
    {
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = g_keyboard && wantsRing(focus) ? focus : nullptr;
        if (!target) {
            if (m_ring)
                m_ring->track(nullptr);
            return;
        }
        if (!m_ring)
            m_ring = new FocusRing;
        m_ring->track(target);
    }

    QPointer<FocusRing> m_ring;
    bool m_syncScheduled = false;
};

QPointer<KeyboardInteraction> g_interaction;

bool isTabStop(const QWidget *widget)
{
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
           widget->width() > 0 && widget->height() > 0;
}

// Rows from top to bottom, each from left to right.
void sortInRows(QList<QWidget *> &widgets)
{
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget *a, const QWidget *b) {
        return a->geometry().center().y() < b->geometry().center().y();
    });
    auto rowStart = widgets.begin();
    int rowBottom = 0;
    for (auto it = widgets.begin(); it != widgets.end(); ++it) {
        const QRect box = (*it)->geometry();
        if (it == rowStart || box.center().y() > rowBottom) {
            std::stable_sort(rowStart, it, [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
            rowStart = it;
            rowBottom = box.bottom();
        } else {
            rowBottom = qMax(rowBottom, box.bottom());
        }
    }
    std::stable_sort(rowStart, widgets.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
}

// Whether the layout (or one nested in it) places the widget.
bool places(QLayout *layout, const QWidget *widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || places(item->layout(), widget))
            return true;
    }
    return false;
}

void collectInReadingOrder(const QWidget *parent, QList<QWidget *> &out)
{
    QList<QWidget *> laidOut, placed;
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        (places(parent->layout(), child) ? laidOut : placed).append(child);
    }
    sortInRows(laidOut);
    sortInRows(placed);
    // Pinned bars head what scrolls under them.
    std::stable_partition(placed.begin(), placed.end(), isPinnedBar);
    for (QWidget *child : laidOut + placed) {
        out.append(child);
        collectInReadingOrder(child, out);
    }
}

} // namespace

void markPinnedBar(QWidget *bar)
{
    bar->setProperty(kPinnedBarProperty, true);
}

QWidget *firstInReadingOrder(const QWidget *root, const QList<QWidget *> &widgets)
{
    QWidget *first = nullptr;
    QPoint firstAt;
    for (QWidget *widget : widgets) {
        const QPoint at = widget->mapTo(root, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = widget;
            firstAt = at;
        }
    }
    return first;
}

bool focusNextInReadingOrder(QWidget *window, bool forward)
{
    QList<QWidget *> order;
    collectInReadingOrder(window, order);
    const qsizetype count = order.size();
    QWidget *focus = QApplication::focusWidget();
    // Asked while a dialog above has the keyboard (a control of this window
    // disabled by the dialog's answer): from this window's own focus.
    if (!focus || focus->window() != window)
        focus = window->focusWidget();
    const qsizetype from = focus ? order.indexOf(focus) : -1;
    for (qsizetype step = 1; step <= count; ++step) {
        qsizetype index = from < 0 ? (forward ? step - 1 : count - step) : from + (forward ? step : -step);
        index = ((index % count) + count) % count;
        QWidget *candidate = order.at(index);
        if (isTabStop(candidate)) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            focus_detail::bringIntoView(candidate);
            return true;
        }
    }
    return false;
}

void installKeyboardInteraction()
{
    if (g_interaction || !qApp)
        return;
    // The keeper first, so that it sees a focus change after the keyboard
    // interaction has brought the control into view (the filter installed
    // last runs first).
    focus_detail::installFocusKeeper();
    g_interaction = new KeyboardInteraction(qApp);
    qApp->installEventFilter(g_interaction);
}

bool keyboardInUse()
{
    return g_keyboard;
}

bool hasKeyboardFocus(const QWidget *widget)
{
    return g_keyboard && widget->hasFocus();
}

bool scrollPageByKey(QWidget *page, const QKeyEvent *key)
{
    if (!page || key->modifiers() != Qt::NoModifier)
        return false;
    QScrollBar::SliderAction action = QScrollBar::SliderNoAction;
    switch (key->key()) {
    case Qt::Key_Up:
        action = QScrollBar::SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        action = QScrollBar::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QScrollBar::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QScrollBar::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = QScrollBar::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QScrollBar::SliderToMaximum;
        break;
    default:
        return false;
    }
    QAbstractScrollArea *main = nullptr;
    const QList<QAbstractScrollArea *> areas = page->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas) {
        const bool text = qobject_cast<QTextEdit *>(area) || qobject_cast<QPlainTextEdit *>(area);
        if (text || !area->isVisible() || area->verticalScrollBar()->maximum() <= 0)
            continue;
        if (!main || area->width() * area->height() > main->width() * main->height())
            main = area;
    }
    if (!main)
        return false;
    main->verticalScrollBar()->triggerAction(action);
    return true;
}

QWidget *focusRingTarget()
{
    return g_interaction ? g_interaction->ringTarget() : nullptr;
}

} // namespace kiru
