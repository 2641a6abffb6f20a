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
    // Removes a prepared copy this picker handed back, once the form that
    // holds it no longer needs it (an identity document should not stay on
    // disk for the rest of the run). A path the picker did not make, such as
    // the user's own file handed back when it could not be prepared, is left
    // alone.
    virtual void discardCopy(const QString &path) = 0;
};

// The desktop picker: the system's file dialog over the user's pictures, with
// the copies re-encoded on a worker thread into a temporary folder that lives
// as long as the picker.
class DesktopImagePicker : public ImagePicker {
public:
    DesktopImagePicker();

    QCoro::Task<std::optional<QString>> pickImage(ImagePickOptions options = {}) override;
    QCoro::Task<QStringList> pickMultiImage(ImagePickOptions options = {}) override;
    void discardCopy(const QString &path) override;

    // Prepares one picture into `folder`; a file that cannot be read as a
    // picture is handed back unchanged so the user still sees what they chose.
    static QString prepareImage(const QString &source, const ImagePickOptions &options, const QString &folder);
    // Removes a copy prepareImage made into `folder` (with the folder of its
    // own); any other path is left alone. False when nothing was removed.
    static bool removePreparedCopy(const QString &path, const QString &folder);

private:
    QCoro::Task<QStringList> pick(bool multiple, ImagePickOptions options);

    QTemporaryDir m_folder;
    QString m_lastFolder;
};

} // namespace kiru
