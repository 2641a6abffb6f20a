#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kiru {

// The picture type a photo travels as, from its path's ending in any case:
// "png", "webp", else "jpeg" (jpg and jpeg files, other endings, none).
QString exchangePhotoType(const QString &path);

// The photos of a new swap as `data:` URLs (standard padded Base64, the
// bytes as they are on disk), in order.
struct ExchangePhotoUrls {
    QStringList dataUrls;
    // The first photo that could not be read; the URLs stop before it.
    std::optional<QString> unreadablePath;
};
ExchangePhotoUrls exchangePhotosAsDataUrls(const QStringList &paths);

} // namespace kiru
