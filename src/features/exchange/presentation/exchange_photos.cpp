#include "features/exchange/presentation/exchange_photos.h"

#include <QByteArray>
#include <QFile>

namespace kiru {

QString exchangePhotoType(const QString &path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return QStringLiteral("png");
    if (lower.endsWith(QLatin1String(".webp")))
        return QStringLiteral("webp");
    return QStringLiteral("jpeg");
}

ExchangePhotoUrls exchangePhotosAsDataUrls(const QStringList &paths)
{
    ExchangePhotoUrls photos;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            photos.unreadablePath = path;
            return photos;
        }
        const QByteArray base64 = file.readAll().toBase64();
        if (file.error() != QFileDevice::NoError) {
            photos.unreadablePath = path;
            return photos;
        }
        const QByteArray prefix =
            QByteArrayLiteral("data:image/") + exchangePhotoType(path).toLatin1() + QByteArrayLiteral(";base64,");
        QString url;
        url.reserve(prefix.size() + base64.size());
        url.append(QLatin1String(prefix));
        url.append(QLatin1String(base64));
        photos.dataUrls.append(std::move(url));
    }
    return photos;
}

} // namespace kiru
