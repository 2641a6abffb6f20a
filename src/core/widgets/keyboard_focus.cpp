#include "core/widgets/keyboard_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace kiru {

namespace {

constexpr const char *kProperty = "kiruKeyboardFocus";

class KeyboardFocusFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto *widget = static_cast<QWidget *>(watched);
            const auto *focus = static_cast<QFocusEvent *>(event);
            const bool keyboard = event->type() == QEvent::FocusIn &&
                                  (focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason);
            widget->setProperty(kProperty, keyboard);
            widget->update();
        }
        return false;
    }
};

} // namespace

void trackKeyboardFocus(QWidget *widget)
{
    widget->installEventFilter(new KeyboardFocusFilter(widget));
}

bool hasKeyboardFocus(const QWidget *widget)
{
    return widget->hasFocus() && widget->property(kProperty).toBool();
}

} // namespace kiru
