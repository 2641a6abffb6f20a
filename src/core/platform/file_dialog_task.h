#pragma once

#include <QFileDialog>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace kiru {

// Shows a file dialog for existing files over the active window without
// blocking the event loop, and completes with the chosen paths (empty when
// the user cancels). `folder` is where it opens and, after a choice, the
// folder of the first chosen file.
QCoro::Task<QStringList> chooseExistingFiles(QString title, QString folder, QString nameFilter, bool multiple,
                                             QString *lastFolder);

} // namespace kiru
