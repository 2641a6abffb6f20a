#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace kiru::test {

// Writes a picture of the widget to $KIRU_SNAP_DIR/<name>.png when that
// variable is set (for looking at screens rendered offscreen); otherwise does
// nothing.
inline void saveSnapshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("KIRU_SNAP_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace kiru::test
