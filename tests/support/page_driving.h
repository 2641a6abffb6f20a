#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <QtTest>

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

} // namespace kiru::test
