#include "core/widgets/forms/scroll_into_view.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace kiru {

namespace {

// The nearest scroll area whose scrolled content holds the widget: a
// QScrollArea's widget, or views that place their content in the viewport
// themselves (the book grid's search row).
QAbstractScrollArea *scrollAreaAround(QWidget *widget)
{
    for (QWidget *parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent); area && area->viewport()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

// The widget's top in the coordinates of the scroll area's content.
int topInContent(QAbstractScrollArea *area, QWidget *widget)
{
    return widget->mapTo(area->viewport(), QPoint(0, 0)).y() + area->verticalScrollBar()->value();
}

class FocusScroller : public QObject {
public:
    FocusScroller(QWidget *input, QWidget *widget, int roomBelow)
        : QObject(input), m_widget(widget), m_roomBelow(roomBelow)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_widget)
            scrollIntoView(m_widget, m_roomBelow);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_widget;
    int m_roomBelow;
};

} // namespace

void scrollIntoView(QWidget *widget, int roomBelow)
{
    QAbstractScrollArea *area = scrollAreaAround(widget);
    if (!area)
        return;
    QScrollBar *bar = area->verticalScrollBar();
    const int top = topInContent(area, widget);
    const int bottom = top + widget->height() + roomBelow;
    const int visible = area->viewport()->height();
    int value = bar->value();
    if (bottom > value + visible)
        value = bottom - visible;
    if (top < value)
        value = top;
    bar->setValue(value);
}

void scrollIntoViewOnFocus(QWidget *input, QWidget *widget, int roomBelow)
{
    input->installEventFilter(new FocusScroller(input, widget, roomBelow));
}

} // namespace kiru
