#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

// How picked pictures are prepared for upload: re-encoded as JPEG at
// `quality` (1-100), and scaled down to `maxWidth` pixels when given.
struct ImagePickOptions {
    int quality = 85;
    std::optional<int> maxWidth;
};

// The user's choice of pictures from the computer. Every picked picture is
// handed back as the path of a prepared copy; the user's own files are never
// changed. Cancelling gives nothing (or an empty list).
class ImagePicker {
public:
    virtual ~ImagePicker() = default;

    virtual QCoro::Task<std::optional<QString>> pickImage(ImagePickOptions options = {}) = 0;
    virtual QCoro::Task<QStringList> pickMultiImage(ImagePickOptions options = {}) = 0;
};

// The desktop picker: the system's file dialog over the user's pictures, with
// the copies re-encoded on a worker thread into a temporary folder that lives
// as long as the picker.
class DesktopImagePicker : public ImagePicker {
public:
    DesktopImagePicker();

    QCoro::Task<std::optional<QString>> pickImage(ImagePickOptions options = {}) override;
    QCoro::Task<QStringList> pickMultiImage(ImagePickOptions options = {}) override;

    // Prepares one picture into `folder`; a file that cannot be read as a
    // picture is handed back unchanged so the user still sees what they chose.
    static QString prepareImage(const QString &source, const ImagePickOptions &options, const QString &folder);

private:
    QCoro::Task<QStringList> pick(bool multiple, ImagePickOptions options);

    QTemporaryDir m_folder;
    QString m_lastFolder;
};

} // namespace kiru
