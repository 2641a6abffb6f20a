/*
 * Runs the shared file dialog for a single file and describes the choice, carrying the start
 * folder from one pick to the next.
 */
#include "core/platform/file_picker.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "core/platform/file_dialog_task.h"

namespace kiru {

DesktopFilePicker::DesktopFilePicker()
    : m_lastFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
}

QString DesktopFilePicker::nameFilterFor(const QStringList &allowedExtensions)
{
    if (allowedExtensions.isEmpty())
        return QStringLiteral("All files (*)");
    QStringList patterns;
    QStringList names;
    // {".PDF", "docx"} gives "PDF/DOCX files (*.pdf *.docx)".
    for (const QString &extension : allowedExtensions) {
        const QString bare = extension.trimmed().remove(QLatin1Char('.')).toLower();
        patterns.append(QStringLiteral("*.") + bare);
        names.append(bare.toUpper());
    }
    return QStringLiteral("%1 files (%2)").arg(names.join(QStringLiteral("/")), patterns.join(QLatin1Char(' ')));
}

QCoro::Task<std::optional<PickedFile>> DesktopFilePicker::pickFile(QStringList allowedExtensions)
{
    // The chosen file's folder is written through the pointer after the wait, so the picker must
    // outlive this task; a cancel leaves the folder as it was.
    const QStringList chosen = co_await chooseExistingFiles(QStringLiteral("Choose a file"), m_lastFolder,
                                                            nameFilterFor(allowedExtensions), false, &m_lastFolder);
    if (chosen.isEmpty())
        co_return std::nullopt;
    const QFileInfo info(chosen.first());
    co_return PickedFile{info.absoluteFilePath(), info.fileName(), info.size()};
}

} // namespace kiru
