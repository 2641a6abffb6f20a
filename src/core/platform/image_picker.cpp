#include "core/platform/image_picker.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "core/platform/file_dialog_task.h"
#include "core/platform/run_temp_folder.h"

namespace kiru {

DesktopImagePicker::DesktopImagePicker()
    // In the run's own folder, which a later start clears if this run
    // crashes with the pictures still in it.
    : m_folder((runTempFolder().isEmpty() ? QDir::tempPath() : runTempFolder()) +
               QStringLiteral("/kirubooks-pictures-XXXXXX")),
      m_lastFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
{
}

QCoro::Task<std::optional<QString>> DesktopImagePicker::pickImage(ImagePickOptions options)
{
    const QStringList paths = co_await pick(false, options);
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return paths.first();
}

QCoro::Task<QStringList> DesktopImagePicker::pickMultiImage(ImagePickOptions options)
{
    co_return co_await pick(true, options);
}

QCoro::Task<QStringList> DesktopImagePicker::pick(bool multiple, ImagePickOptions options)
{
    const QString title = multiple ? QStringLiteral("Choose pictures") : QStringLiteral("Choose a picture");
    const QString filter = QStringLiteral("Pictures (*.jpg *.jpeg *.png *.webp *.gif *.bmp *.heic)");
    const QStringList chosen = co_await chooseExistingFiles(title, m_lastFolder, filter, multiple, &m_lastFolder);
    if (chosen.isEmpty())
        co_return QStringList();

    // Decoding and encoding a large photo takes long enough to freeze the
    // window, so the copies are made on Qt's worker threads.
    const QString folder = m_folder.isValid() ? m_folder.path() : QDir::tempPath();
    QFuture<QStringList> prepared = QtConcurrent::run([chosen, options, folder] {
        QStringList paths;
        for (const QString &source : chosen)
            paths.append(prepareImage(source, options, folder));
        return paths;
    });
    co_return co_await prepared;
}

void DesktopImagePicker::discardCopy(const QString &path)
{
    if (m_folder.isValid())
        removePreparedCopy(path, m_folder.path());
}

bool DesktopImagePicker::removePreparedCopy(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // A copy lies in a folder of its own right inside `folder`; canonical
    // paths, so neither "..", a link nor a look-alike prefix can point
    // elsewhere.
    const QFileInfo copy(path);
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString copyFolder = copy.absoluteDir().canonicalPath();
    if (root.isEmpty() || copyFolder.isEmpty() || !copy.isFile() || copy.isSymLink())
        return false;
    if (QFileInfo(copyFolder).absoluteDir().canonicalPath() != root || copyFolder == root)
        return false;
    return QDir(copyFolder).removeRecursively();
}

QString DesktopImagePicker::prepareImage(const QString &source, const ImagePickOptions &options, const QString &folder)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return source;
    if (options.maxWidth && *options.maxWidth > 0 && image.width() > *options.maxWidth)
        image = image.scaledToWidth(*options.maxWidth, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: lay the picture on white, as it would
        // look on a page.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }

    // One folder per copy keeps the user's file name, which forms show.
    const QString copyFolder = folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(copyFolder))
        return source;
    QString target = copyFolder + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".jpg");
    QImageWriter writer(target, "jpg");
    writer.setQuality(qBound(1, options.quality, 100));
    if (!writer.write(image))
        return source;
    return target;
}

} // namespace kiru
