#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kiru {

// The picture type a photo travels as, from its path's ending in any case:
// "png", "webp", else "jpeg" (jpg and jpeg files, other endings, none).
QString exchangePhotoType(const QString &path);

// The photos of a new swap as `data:` URLs (standard padded Base64), in
// order: a picture up to 1600 pixels a side and 2 MB travels as it is on
// disk, a larger one scaled down and written as JPEG. Reads and decodes
// files: call it off the GUI thread.
struct ExchangePhotoUrls {
    QStringList dataUrls;
    // The first photo that could not be read, or that is no picture; the
    // URLs stop before it.
    std::optional<QString> unreadablePath;
    std::optional<QString> notPicturePath;
};
ExchangePhotoUrls exchangePhotosAsDataUrls(const QStringList &paths);

} // namespace kiru
