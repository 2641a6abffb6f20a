#include "fake_pickers.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <qcoro/qcorotimer.h>

namespace kiru::test {

Fixtures::Fixtures() = default;

QString Fixtures::image(const QString &name, int width, int height, const QColor &color)
{
    const QString target = m_dir.filePath(name);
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
    if (out.open(QIODevice::WriteOnly))
        out.write(content);
    return target;
}

QCoro::Task<QStringList> FakeImagePicker::next(bool multiple, ImagePickOptions options)
{
    requests.append({multiple, options});
    const QStringList paths = m_answers.isEmpty() ? QStringList() : m_answers.takeFirst();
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

QCoro::Task<std::optional<PickedFile>> FakeFilePicker::pickFile(QStringList allowedExtensions)
{
    requests.append(allowedExtensions);
    std::optional<PickedFile> file = m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    if (delayMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    co_return file;
}

} // namespace kiru::test
