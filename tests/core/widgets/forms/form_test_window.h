#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "support/page_driving.h"

namespace kiru::test {

// A shown window holding one widget, for tests that click real widgets.
template <typename W> W *showInWindow(std::unique_ptr<QWidget> &window, W *widget, QSize size = {480, 0})
{
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(widget);
    window->resize(size.width(), size.height() > 0 ? size.height() : widget->sizeHint().height() + 40);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    return widget;
}

// The open modal dialog with that object name, if any.
inline QDialog *openDialog(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    }
    return nullptr;
}

// Types any text, Ethiopic included (QTest::keyClicks knows only ASCII).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Clicks a widget once its layout has given it a place on screen.
inline void clickWhenShown(QWidget *widget)
{
    QTRY_VERIFY(widget->isVisible() && widget->height() > 0);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Presses one button of the leave-page dialog as soon as it is open (a
// loaded machine opens it late). The flag turns true once the button has been
// pressed.
inline std::shared_ptr<bool> pressInLeaveDialog(const QString &buttonName)
{
    auto pressed = std::make_shared<bool>(false);
    answerDialogWhenShown(QStringLiteral("leavePageDialog"), buttonName, [pressed](QWidget *) { *pressed = true; });
    return pressed;
}

// Waits until the button was pressed and the dialog has gone.
inline void waitUntilAnswered(const std::shared_ptr<bool> &pressed)
{
    QTRY_VERIFY(*pressed);
    QTRY_VERIFY(openDialog("leavePageDialog") == nullptr);
}

} // namespace kiru::test
