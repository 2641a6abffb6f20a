#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace kiru::test {

// Picks the entry with this value as a user would (the drop-down reports it
// as activated); fails the test when no entry has it.
inline void chooseEntry(QComboBox *combo, const QString &value)
{
    const int index = combo->findData(value);
    QVERIFY2(index >= 0, qPrintable(value));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Clicks a button once it is on show (a click before then goes nowhere).
inline void pressShown(QWidget *button)
{
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The visible top-level window of that name, if one is open.
inline QWidget *shownTopLevel(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// Presses a button of the dialog of that name as soon as it shows, looking
// every 20 ms until the deadline (a loaded machine opens dialogs late; a count
// of tries would run out sooner the slower the timers are). `onShown` sees the
// dialog first, for a snapshot.
inline void answerDialogWhenShown(const QString &dialogName, const QString &button,
                                  std::function<void(QWidget *)> onShown = {},
                                  QDeadlineTimer deadline = QDeadlineTimer(30000))
{
    QTimer::singleShot(20, [=] {
        if (QWidget *dialog = shownTopLevel(dialogName)) {
            if (onShown)
                onShown(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
            return;
        }
        if (!deadline.hasExpired())
            answerDialogWhenShown(dialogName, button, onShown, deadline);
        else
            QFAIL(qPrintable(QStringLiteral("no dialog ") + dialogName));
    });
}

} // namespace kiru::test
