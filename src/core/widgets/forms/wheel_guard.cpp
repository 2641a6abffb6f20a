#include "core/widgets/forms/wheel_guard.h"

#include <QApplication>
#include <QObject>
#include <QTabBar>
#include <QWheelEvent>
#include <QWidget>

#include "core/theme/tab_bar_setup.h"

namespace kiru {

namespace {

// Hands the wheel to the parents the way Qt hands on a wheel a widget
// ignored, nearest first, until one takes it. Done by hand because Qt
// hands on only wheels that come from the system, and a control that
// stops the event must still let the page scroll.
void passWheelToParents(QWidget *control, const QWheelEvent &wheel)
{
    QPointF position = wheel.position();
    for (QWidget *from = control; from && !from->isWindow(); from = from->parentWidget()) {
        QWidget *parent = from->parentWidget();
        if (!parent || from->testAttribute(Qt::WA_NoMousePropagation))
            return;
        position = from->mapToParent(position);
        QWheelEvent handed(position, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                           wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(), wheel.pointingDevice());
        handed.setAccepted(true);
        if (QApplication::sendEvent(parent, &handed) && handed.isAccepted())
            return;
    }
}

class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        if (control->hasFocus())
            return false;
        passWheelToParents(control, *static_cast<QWheelEvent *>(event));
        event->accept();
        return true;
    }
};

} // namespace

void acceptWheelOnlyWithFocusInTabBars(QCoreApplication &app)
{
    setUpEveryTabBar(app, QStringLiteral("kiruTabBarWheelGuard"), [](QTabBar *bar) { acceptWheelOnlyWithFocus(bar); });
}

void acceptWheelOnlyWithFocus(QWidget *control)
{
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelOnlyWithFocus(control));
}

} // namespace kiru
