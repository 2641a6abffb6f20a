#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

// A file the user chose: its path, its name as shown, and its size in bytes.
struct PickedFile {
    QString path;
    QString name;
    qint64 size = 0;
};

// The user's choice of one document from the computer, limited to the given
// extensions (without dots, such as "pdf"); nothing when they cancel.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    virtual QCoro::Task<std::optional<PickedFile>> pickFile(QStringList allowedExtensions) = 0;
};

// The desktop picker: the system's file dialog, opening in the user's
// documents, then wherever the last file came from.
class DesktopFilePicker : public FilePicker {
public:
    DesktopFilePicker();

    QCoro::Task<std::optional<PickedFile>> pickFile(QStringList allowedExtensions) override;

    // "PDF files (*.pdf)" for {"pdf"}; every file for an empty list.
    static QString nameFilterFor(const QStringList &allowedExtensions);

private:
    QString m_lastFolder;
};

} // namespace kiru
