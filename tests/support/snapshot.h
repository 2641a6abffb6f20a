#pragma once

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

namespace kiru::test {

// Writes a picture of the widget to $KIRU_SNAP_DIR/<name>.png when that
// variable is set (for looking at screens rendered offscreen); otherwise does
// nothing. Before the picture it lets the window settle: finite animations
// (entrances, sheets sliding in, snack bars) end and pending layout runs, so
// tests need no pause of their own before a snapshot.
inline void saveSnapshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("KIRU_SNAP_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QWidget *window = widget->window();
    const auto animating = [window] {
        const QList<QAbstractAnimation *> animations = window->findChildren<QAbstractAnimation *>();
        for (const QAbstractAnimation *animation : animations) {
            if (animation->state() == QAbstractAnimation::Running && animation->loopCount() > 0)
                return true;
        }
        return false;
    };
    // Endless animations (a spinner, falling petals) never settle: the
    // picture is taken anyway after the limit.
    (void)QTest::qWaitFor([&] { return !animating(); }, 3000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace kiru::test
