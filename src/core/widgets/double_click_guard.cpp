#include "core/widgets/double_click_guard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace kiru {

namespace {

// The widget a press on the window goes to, as the window hands it on.
QWidget *widgetUnder(QWindow *window, QPointF position)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (top->windowHandle() != window)
            continue;
        QWidget *child = top->childAt(position.toPoint());
        return child ? child : top;
    }
    return nullptr;
}

// Watches the presses as the system hands them to the windows (the copies
// a window hands to its widgets are no longer marked as coming from the
// system), and drops one there before any widget sees it.
class DoubleClickGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        if (!watched->isWindowType() || !event->spontaneous())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (type == QEvent::MouseButtonPress)
            return dropPress(window, *mouse);
        if (m_dropping && m_dropping == window) {
            if (type == QEvent::MouseButtonRelease)
                m_dropping = nullptr;
            return true;
        }
        return false;
    }

private:
    bool dropPress(QWindow *window, const QMouseEvent &press)
    {
        m_dropping = nullptr;
        QWidget *widget = widgetUnder(window, press.position());
        if (!widget)
            return false;
        if (isSecondPressElsewhere(widget, press)) {
            m_dropping = window;
            m_first = nullptr;
            m_hasFirst = false;
            return true;
        }
        m_first = widget;
        m_hasFirst = true;
        m_firstEnabled = widget->isEnabled();
        m_firstTime = press.timestamp();
        m_firstPosition = press.globalPosition();
        m_firstButton = press.button();
        return false;
    }

    bool isSecondPressElsewhere(QWidget *widget, const QMouseEvent &press) const
    {
        if (!m_hasFirst || press.button() != m_firstButton || press.timestamp() < m_firstTime)
            return false;
        const QStyleHints *hints = QGuiApplication::styleHints();
        if (press.timestamp() - m_firstTime >= static_cast<quint64>(hints->mouseDoubleClickInterval()))
            return false;
        if ((press.globalPosition() - m_firstPosition).manhattanLength() > hints->mouseDoubleClickDistance())
            return false;
        // A first press whose widget is gone (the view was replaced) counts
        // as elsewhere too.
        return m_first != widget || (!m_firstEnabled && widget->isEnabled());
    }

    QPointer<QWidget> m_first;
    bool m_hasFirst = false;
    bool m_firstEnabled = true;
    quint64 m_firstTime = 0;
    QPointF m_firstPosition;
    Qt::MouseButton m_firstButton = Qt::NoButton;
    QPointer<QWindow> m_dropping;
};

} // namespace

void installDoubleClickGuard()
{
    static QPointer<DoubleClickGuard> installed;
    if (installed || !qApp)
        return;
    installed = new DoubleClickGuard(qApp);
    qApp->installEventFilter(installed);
}

} // namespace kiru
