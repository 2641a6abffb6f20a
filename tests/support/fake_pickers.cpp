/*
 * Makes small files for tests and plays the image and file pickers from queued answers. Both image
 * calls go through one coroutine that records the request, takes the next answer, copies its files
 * if asked and then waits out the delay. Requests are therefore recorded as soon as a pick starts
 * running, before any delay.
 */
#include "fake_pickers.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <qcoro/qcorotimer.h>

namespace kiru::test {

Fixtures::Fixtures() = default;

QString Fixtures::image(const QString &name, int width, int height, const QColor &color)
{
    const QString target = m_dir.filePath(name);
    // A name is drawn only once: asking again with another size or colour returns the first
    // picture unchanged.
    if (!QFile::exists(target)) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(color);
        picture.save(target, "PNG");
    }
    return target;
}

QString Fixtures::file(const QString &name, const QByteArray &content)
{
    const QString target = m_dir.filePath(name);
    QFile out(target);
    // Opening for writing alone truncates, so a second call with the same name replaces the
    // content.
    if (out.open(QIODevice::WriteOnly))
        out.write(content);
    return target;
}

QCoro::Task<QStringList> FakeImagePicker::next(bool multiple, ImagePickOptions options)
{
    requests.append({multiple, options});
    // With no answer queued, the pick ends like a cancelled dialog.
    QStringList paths = m_answers.isEmpty() ? QStringList() : m_answers.takeFirst();
    if (makesCopies) {
        for (QString &path : paths) {
            // A new numbered folder for each copy keeps the file name and avoids clashes, as
            // QFile::copy never overwrites: receipt.png picked twice gives 1/receipt.png and
            // 2/receipt.png.
            const QString folder = m_copies.filePath(QString::number(++m_copyCount));
            const QString copy = folder + QLatin1Char('/') + QFileInfo(path).fileName();
            if (QDir().mkpath(folder) && QFile::copy(path, copy))
                path = copy;
        }
    }
    if (delayMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    co_return paths;
}

QCoro::Task<std::optional<QString>> FakeImagePicker::pickImage(ImagePickOptions options)
{
    const QStringList paths = co_await next(false, options);
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return paths.first();
}

QCoro::Task<QStringList> FakeImagePicker::pickMultiImage(ImagePickOptions options)
{
    co_return co_await next(true, options);
}

void FakeImagePicker::discardCopy(const QString &path)
{
    discarded.append(path);
    // The slash limits removal to paths inside the copies folder; a neighbour whose name merely
    // starts the same does not match.
    if (path.startsWith(m_copies.path() + QLatin1Char('/')))
        QFile::remove(path);
}

QCoro::Task<std::optional<PickedFile>> FakeFilePicker::pickFile(QStringList allowedExtensions)
{
    requests.append(allowedExtensions);
    std::optional<PickedFile> file = m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    if (delayMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    co_return file;
}

} // namespace kiru::test
