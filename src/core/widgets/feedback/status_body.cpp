#include "core/widgets/feedback/status_body.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/focus_return.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

StatusBody::StatusBody(LoadingVariant loading, std::function<void()> retry, QWidget *parent)
    : QWidget(parent), m_loading(loading), m_retry(std::move(retry)), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("statusBody"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void StatusBody::showLoading()
{
    if (m_status != BodyStatus::loading)
        replaceView(BodyStatus::loading, new LoadingView(m_loading));
}

void StatusBody::showFailure(const QString &message)
{
    if (m_status == BodyStatus::failure) {
        static_cast<ErrorView *>(m_view.data())->setMessage(message);
        return;
    }
    replaceView(BodyStatus::failure, new ErrorView(message, m_retry));
}

void StatusBody::showEmpty(const QString &message, std::optional<char16_t> icon)
{
    if (m_status == BodyStatus::empty && static_cast<EmptyView *>(m_view.data())->message() == message)
        return;
    replaceView(BodyStatus::empty, new EmptyView(message, icon));
}

void StatusBody::showContent(QWidget *content)
{
    if (m_status == BodyStatus::content && m_view == content)
        return;
    replaceView(BodyStatus::content, content);
}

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

// What the focus was on in a list's content, told by what stays when the
// content is built again: the item's key, the control's name, where the
// item and the control were in the view.
struct ListFocus {
    QString itemKey;
    QString controlName;
    QString controlText;
    QRect itemBox;     // in the viewport
    QPoint place;      // the control's centre, in the view
    bool held = false; // the focus was in the content

    static ListFocus of(QWidget *view, QAbstractScrollArea *scroll)
    {
        ListFocus focus;
        QWidget *control = QApplication::focusWidget();
        if (!view || !control || !(control == view || view->isAncestorOf(control)))
            return focus;
        focus.held = true;
        focus.place = control->mapTo(view, control->rect().center());
        QWidget *item = listItemAround(control, view);
        if (!item)
            return focus;
        focus.itemKey = listItemKey(item);
        QWidget *frame = scroll ? scroll->viewport() : view;
        focus.itemBox = QRect(item->mapTo(frame, QPoint(0, 0)), item->size());
        if (control != item) {
            focus.controlName = control->objectName();
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                focus.controlText = button->text();
        }
        return focus;
    }

    // The control of the new item that does what the focused one did;
    // else the item itself, else its first control.
    QWidget *controlIn(QWidget *item) const
    {
        if (!controlName.isEmpty() || !controlText.isEmpty()) {
            const QList<QWidget *> inside = item->findChildren<QWidget *>();
            for (QWidget *candidate : inside) {
                auto *button = qobject_cast<QAbstractButton *>(candidate);
                if (takesTab(candidate, item) && candidate->objectName() == controlName &&
                    (controlText.isEmpty() || (button && button->text() == controlText)))
                    return candidate;
            }
        }
        if (takesTab(item, item->parentWidget()))
            return item;
        return firstFocusableIn(item);
    }

    // Gives the focus to the same item in `view`, the new content, and
    // keeps the item where it was on screen. An item gone from the list
    // leaves it to the item nearest its place. False when the view shows no
    // marked item to give it to.
    bool restoreIn(QWidget *view, QAbstractScrollArea *scroll) const
    {
        if (itemKey.isEmpty())
            return false;
        QWidget *frame = scroll ? scroll->viewport() : view;
        const QList<QWidget *> items = shownListItems(view);
        QWidget *item = nullptr;
        for (QWidget *candidate : items) {
            if (listItemKey(candidate) == itemKey)
                item = candidate;
        }
        if (item && scroll) {
            // Cards above it may have grown, shrunk or gone.
            QScrollBar *bar = scroll->verticalScrollBar();
            bar->setValue(bar->value() + item->mapTo(frame, QPoint(0, 0)).y() - itemBox.top());
        }
        QWidget *target = item ? controlIn(item) : nullptr;
        if (!item) {
            qint64 nearest = -1;
            for (QWidget *candidate : items) {
                const QRect box(candidate->mapTo(frame, QPoint(0, 0)), candidate->size());
                const QPoint apart = box.center() - itemBox.center();
                const qint64 distance = qint64(apart.x()) * apart.x() + qint64(apart.y()) * apart.y();
                QWidget *control = nearest < 0 || distance < nearest ? ListFocus().controlIn(candidate) : nullptr;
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
};

// Puts the bar at `scrolled`; the new content knows its height only after
// its first layout, so a bar without the room yet takes it when it comes.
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

void StatusBody::showContentInPlace(QWidget *content)
{
    if (m_status == BodyStatus::content && m_view == content)
        return;
    auto *before = m_status == BodyStatus::content ? qobject_cast<QAbstractScrollArea *>(m_view.data()) : nullptr;
    const int scrolled = before ? before->verticalScrollBar()->value() : 0;
    const ListFocus focus = m_status == BodyStatus::content ? ListFocus::of(m_view, before) : ListFocus();
    replaceView(BodyStatus::content, content, focus.itemKey.isEmpty() ? FocusHandOn::byPlace : FocusHandOn::byCaller);
    auto *after = qobject_cast<QAbstractScrollArea *>(content);
    if (focus.itemKey.isEmpty() && (scrolled <= 0 || !after || after == before))
        return;
    // The new content takes its size and places its rows now, not when the
    // event loop gets to it: the focused item is looked for among them.
    if (isVisible())
        m_column->activate();
    if (scrolled > 0 && after && after != before)
        scrollTo(after->verticalScrollBar(), scrolled);
    if (!focus.itemKey.isEmpty() && !focus.restoreIn(content, after))
        holdFocusUntilAControlShows(content, nullptr, focus.place);
}

namespace {

void focusNewStatusView(QWidget *view, std::optional<QPoint> place)
{
    // The control where the focused one was (the same card in a list
    // loaded again), else its first control, else the view itself until a
    // control shows in it (a page fills parts of its view after showing
    // it), so a screen reader reads where the user now is and the keys stay
    // on this page. Controls take their places once the view is laid out.
    QWidget *first = place ? nullptr : firstFocusableIn(view);
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    else
        holdFocusUntilAControlShows(view, nullptr, place);
}

} // namespace

void StatusBody::replaceView(BodyStatus status, QWidget *view, FocusHandOn handOn)
{
    QPointer<QWidget> old = m_view;
    // A control of the old view that had the focus (the one that acted)
    // hands it to the new view before it goes; left to Qt, the focus would
    // jump to the window's first control, the page bar, where Space leaves
    // the page.
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = old && focus && (focus == old || old->isAncestorOf(focus));
    std::optional<QPoint> place;
    if (hadFocus && focus != old)
        place = focus->mapTo(old.data(), focus->rect().center());
    m_status = status;
    m_view = view;
    if (view) {
        m_column->addWidget(view, 1);
        // At once, not when the layout gets to it: the page may read it.
        view->show();
        if (hadFocus && handOn == FocusHandOn::byCaller)
            view->setFocus(Qt::OtherFocusReason); // until the caller finds its control
        else if (hadFocus)
            focusNewStatusView(view, place);
    } else if (hadFocus) {
        setFocus(Qt::OtherFocusReason);
    }
    if (old) {
        // Later: the old view may be the sender of what changed the status
        // (the error view's "Retry").
        old->hide();
        old->deleteLater();
    }
    Q_EMIT viewChanged(view);
}

void markListItem(QWidget *item, const QString &key)
{
    item->setProperty(kListItemKey, key);
}

} // namespace kiru

#include "moc_status_body.cpp"
