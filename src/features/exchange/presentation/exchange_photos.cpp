#include "features/exchange/presentation/exchange_photos.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace kiru {

namespace {

// A swap photo is shown at card and page size: a longer side than this only
// makes the request larger.
constexpr int kExchangePhotoMaxSide = 1600;
// A picture this small and no larger than the side above travels as it is.
constexpr qint64 kExchangePhotoKeepBytes = qint64{2} * 1024 * 1024;
constexpr int kExchangePhotoQuality = 85;

// The picture decoded no larger than the photo side and written as JPEG;
// empty when the file is no picture.
QByteArray reencodedPhoto(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kExchangePhotoMaxSide || size.height() > kExchangePhotoMaxSide))
        reader.setScaledSize(size.scaled(kExchangePhotoMaxSide, kExchangePhotoMaxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: the picture lies on white, as on a page.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kExchangePhotoQuality);
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

QString exchangePhotoType(const QString &path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return QStringLiteral("png");
    if (lower.endsWith(QLatin1String(".webp")))
        return QStringLiteral("webp");
    return QStringLiteral("jpeg");
}

ExchangePreparedPhotos prepareExchangePhotos(const QStringList &paths)
{
    ExchangePreparedPhotos prepared;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable()) {
            prepared.unreadablePath = path;
            return prepared;
        }
        // Only the header is read here: a large file that is no picture is
        // never loaded.
        QImageReader probe(path);
        const QSize size = probe.size();
        if (!probe.canRead() || !size.isValid()) {
            prepared.notPicturePath = path;
            return prepared;
        }
        if (info.size() <= kExchangePhotoKeepBytes && size.width() <= kExchangePhotoMaxSide &&
            size.height() <= kExchangePhotoMaxSide) {
            prepared.photos.append(CreateExchangePhoto{exchangePhotoType(path), path, {}});
            continue;
        }
        const QByteArray jpeg = reencodedPhoto(path);
        if (jpeg.isEmpty()) {
            prepared.notPicturePath = path;
            return prepared;
        }
        prepared.photos.append(CreateExchangePhoto{QStringLiteral("jpeg"), path, jpeg});
    }
    return prepared;
}

} // namespace kiru
