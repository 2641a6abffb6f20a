#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "core/platform/file_picker.h"
#include "core/platform/image_picker.h"

namespace kiru::test {

// Picture files made on the fly for tests: a small PNG of one colour.
class Fixtures {
public:
    Fixtures();
    // Writes (once) `name` as a picture of the given size and returns its path.
    QString image(const QString &name, int width = 40, int height = 56, const QColor &color = QColor(0x00, 0x3B, 0x64));
    // Writes a file with the given bytes and returns its path.
    QString file(const QString &name, const QByteArray &content);
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// An image picker that answers from a queue the test fills, optionally after a
// delay, and records every request.
class FakeImagePicker : public ImagePicker {
public:
    struct Request {
        bool multiple = false;
        ImagePickOptions options;
    };

    QCoro::Task<std::optional<QString>> pickImage(ImagePickOptions options = {}) override;
    QCoro::Task<QStringList> pickMultiImage(ImagePickOptions options = {}) override;
    // Records the path; removes it when it is one of this picker's copies.
    void discardCopy(const QString &path) override;

    // The next answer: the paths chosen, or empty for a cancelled dialog.
    void answer(QStringList paths) { m_answers.append(std::move(paths)); }
    int delayMs = 0;
    // Hand back copies of the answered files, in a folder of the picker's
    // own, as the desktop picker does (the answered files stay untouched).
    bool makesCopies = false;
    QList<Request> requests;
    QStringList discarded;

private:
    QCoro::Task<QStringList> next(bool multiple, ImagePickOptions options);
    QList<QStringList> m_answers;
    QTemporaryDir m_copies;
    int m_copyCount = 0;
};

class FakeFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<PickedFile>> pickFile(QStringList allowedExtensions) override;

    void answer(std::optional<PickedFile> file) { m_answers.append(std::move(file)); }
    int delayMs = 0;
    QList<QStringList> requests;

private:
    QList<std::optional<PickedFile>> m_answers;
};

} // namespace kiru::test
