#include "core/platform/file_dialog_task.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

#include "core/platform/dialog_answer.h"

namespace kiru {

namespace {

// The window the dialog belongs to: the active one, unless it is hidden. A
// window that has just closed (a picker answered a moment ago, its deletion
// pending) is still the active window until the window system's word of it
// is handled; a dialog made its child would go with it.
QWidget *dialogOwner()
{
    QWidget *window = QApplication::activeWindow();
    return window && window->isVisible() ? window : nullptr;
}

} // namespace

QCoro::Task<QStringList> chooseExistingFiles(QString title, QString folder, QString nameFilter, bool multiple,
                                             QString *lastFolder)
{
    QPointer<QFileDialog> dialog = new QFileDialog(dialogOwner(), title, folder, nameFilter);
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
