#include "core/platform/file_dialog_task.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

#include "core/platform/dialog_answer.h"

namespace kiru {

QCoro::Task<QStringList> chooseExistingFiles(QString title, QString folder, QString nameFilter, bool multiple,
                                             QString *lastFolder)
{
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title, folder, nameFilter);
    dialog->setObjectName(QStringLiteral("filePickerDialog"));
    dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const int result = co_await openAndAwait(dialog.data());
    if (!dialog)
        co_return QStringList();
    QStringList chosen = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    if (!chosen.isEmpty() && lastFolder)
        *lastFolder = QFileInfo(chosen.first()).absolutePath();
    co_return chosen;
}

} // namespace kiru
