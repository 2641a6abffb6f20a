#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "features/exchange/domain/entities/exchange_entities.h"

namespace kiru {

// The picture type a photo travels as, from its path's ending in any case:
// "png", "webp", else "jpeg" (jpg and jpeg files, other endings, none).
QString exchangePhotoType(const QString &path);

// The photos of a new swap checked and made ready to send, in order: a
// picture up to 1600 pixels a side and 2 MB travels as it is on disk (only
// its path is kept: it is read while the request is written), a larger one
// is scaled down and written as JPEG (its bytes are kept). Reads headers and
// decodes pictures: call it off the GUI thread.
struct ExchangePreparedPhotos {
    QList<CreateExchangePhoto> photos;
    // The first photo that could not be read, or that is no picture; the
    // photos stop before it.
    std::optional<QString> unreadablePath;
    std::optional<QString> notPicturePath;
};
ExchangePreparedPhotos prepareExchangePhotos(const QStringList &paths);

} // namespace kiru
