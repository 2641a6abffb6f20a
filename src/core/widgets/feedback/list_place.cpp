#include "core/widgets/feedback/list_place.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <memory>

#include "core/widgets/focus_return.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

const char *const kListItemKey = "kiruListItem";

QString listItemKey(const QWidget *widget)
{
    return widget->property(kListItemKey).toString();
}

// The marked item around `widget`, inside `view`.
QWidget *listItemAround(QWidget *widget, const QWidget *view)
{
    for (QWidget *part = widget; part && part != view; part = part->parentWidget()) {
        if (!listItemKey(part).isEmpty())
            return part;
    }
    return nullptr;
}

QList<QWidget *> shownListItems(QWidget *view)
{
    QList<QWidget *> items;
    const QList<QWidget *> inside = view->findChildren<QWidget *>();
    for (QWidget *widget : inside) {
        if (!listItemKey(widget).isEmpty() && widget->isVisibleTo(view))
            items.append(widget);
    }
    return items;
}

bool takesTab(const QWidget *widget, const QWidget *within)
{
    return widget->isVisibleTo(within) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// Puts the bar at `scrolled`; content that knows its height only after its
// first layout takes it when the room comes.
void scrollTo(QScrollBar *bar, int scrolled)
{
    bar->setValue(scrolled);
    if (bar->value() == scrolled)
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, scrolled, connection](int, int maximum) {
        bar->setValue(scrolled);
        if (maximum > 0)
            QObject::disconnect(*connection);
    });
}

} // namespace

void markListItem(QWidget *item, const QString &key)
{
    item->setProperty(kListItemKey, key);
}

ListPlace ListPlace::take(QWidget *view, QWidget *holder)
{
    ListPlace place;
    if (!view)
        return place;
    place.m_view = view;
    if (auto *scroll = qobject_cast<QAbstractScrollArea *>(view))
        place.m_scrolled = scroll->verticalScrollBar()->value();
    // The window's own focus: a dialog that has just closed leaves the
    // window inactive until it is activated again.
    QWidget *control = view->window()->focusWidget();
    // Resting (on the page's title) for a control at work in the list.
    if (QWidget *acted = control ? controlFocusRestsFor(control) : nullptr)
        control = acted;
    if (!control || !(control == view || view->isAncestorOf(control)))
        return place;
    place.m_holdsFocus = true;
    place.m_holder = holder;
    place.m_place = control->mapTo(view, control->rect().center());
    if (QWidget *item = listItemAround(control, view)) {
        place.m_itemKey = listItemKey(item);
        place.m_itemBox = QRect(item->mapTo(view, QPoint(0, 0)), item->size());
        if (control != item) {
            place.m_controlName = control->objectName();
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                place.m_controlText = button->text();
        }
    }
    restFocusOn(holder);
    return place;
}

void ListPlace::restoreIn(QWidget *view) const
{
    if (!view || view == m_view)
        return;
    // The new view takes its size and places its rows now, not when the
    // event loop gets to it: the focused item is looked for among them.
    if (view->isVisible() && view->parentWidget() && view->parentWidget()->layout())
        view->parentWidget()->layout()->activate();
    auto *scroll = qobject_cast<QAbstractScrollArea *>(view);
    if (scroll && m_scrolled > 0)
        scrollTo(scroll->verticalScrollBar(), m_scrolled);
    // Anything that took the focus meanwhile keeps it.
    if (!m_holdsFocus || (m_holder && QApplication::focusWidget() != m_holder))
        return;
    if (!focusItemIn(view))
        holdFocusUntilAControlShows(view, nullptr, m_place);
}

// The control of the new item that does what the focused one did; else the
// item itself, else its first control.
QWidget *ListPlace::controlIn(QWidget *item) const
{
    if (!m_controlName.isEmpty() || !m_controlText.isEmpty()) {
        const QList<QWidget *> inside = item->findChildren<QWidget *>();
        for (QWidget *candidate : inside) {
            auto *button = qobject_cast<QAbstractButton *>(candidate);
            if (takesTab(candidate, item) && candidate->objectName() == m_controlName &&
                (m_controlText.isEmpty() || (button && button->text() == m_controlText)))
                return candidate;
        }
    }
    if (takesTab(item, item->parentWidget()))
        return item;
    return firstFocusableIn(item);
}

// Scrolls the areas around `item` in `view`, the innermost first (a row of
// cards that scrolls sideways in a page), until it is where the item was:
// cards above or before it may have grown, shrunk or gone.
void ListPlace::keepPlaceOf(QWidget *item, QWidget *view) const
{
    for (QWidget *part = item->parentWidget(); part; part = part->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(part); area && area->viewport()->isAncestorOf(item)) {
            const QPoint off = item->mapTo(view, QPoint(0, 0)) - m_itemBox.topLeft();
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + off.x());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + off.y());
        }
        if (part == view)
            break;
    }
}

bool ListPlace::focusItemIn(QWidget *view) const
{
    if (m_itemKey.isEmpty())
        return false;
    const QList<QWidget *> items = shownListItems(view);
    QWidget *target = nullptr;
    for (QWidget *item : items) {
        if (listItemKey(item) == m_itemKey) {
            keepPlaceOf(item, view);
            // An item left with no control (a card voted for) holds the
            // focus itself: the user is still there.
            target = controlIn(item);
            if (!target)
                target = item;
            break;
        }
    }
    if (!target) {
        qint64 nearest = -1;
        for (QWidget *item : items) {
            const QPoint apart = QRect(item->mapTo(view, QPoint(0, 0)), item->size()).center() - m_itemBox.center();
            const qint64 distance = qint64(apart.x()) * apart.x() + qint64(apart.y()) * apart.y();
            QWidget *control = nearest < 0 || distance < nearest ? ListPlace().controlIn(item) : nullptr;
            if (control) {
                nearest = distance;
                target = control;
            }
        }
    }
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace kiru
