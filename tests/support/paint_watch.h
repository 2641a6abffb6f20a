#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QWidget>
#include <functional>

namespace kiru::test {

// Tells of every paint the target's events carry: watching a widget, its own
// paints; watching the application, every widget's.
class PaintWatch : public QObject {
public:
    using OnPaint = std::function<void(QWidget *widget, const QPaintEvent &event)>;

    PaintWatch(QObject *target, OnPaint onPaint) : m_onPaint(std::move(onPaint)) { target->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_onPaint(static_cast<QWidget *>(watched), *static_cast<QPaintEvent *>(event));
        return false;
    }

private:
    OnPaint m_onPaint;
};

} // namespace kiru::test
