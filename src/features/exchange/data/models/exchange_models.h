#pragma once

#include <QIODevice>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "core/utils/key_values.h"
#include "features/exchange/domain/entities/exchange_entities.h"

namespace kiru {

// Reads swaps from the web service's JSON and writes the body of a new one.
// Texts are read as text (a number 5 reads "5"); missing or null is none.
class ExchangeModels {
public:
    static ExchangeListItemEntity listItemFromJson(const QJsonObject &json);
    // `isOwner` comes from the reply, not from the swap object.
    static ExchangeDetailEntity detailFromJson(const QJsonObject &json, bool isOwner);
    static ExchangeMatchEntity matchFromJson(const QJsonObject &json);
    // The objects of a JSON array, in order; anything else gives none.
    static QList<ExchangeListItemEntity> listFromJson(const QJsonValue &rows);

    // The first of the cover keys that is not null decides: blank gives no
    // cover even when a later key holds a path.
    static std::optional<QString> coverFromItem(const QJsonObject &json);
    // Only the JSON true or the number 1.
    static bool isFlexibleFlag(const QJsonValue &value);

    // The JSON object of a new swap, keys in the web service's order, with
    // the data URLs of `imagesBase64` (its `photos` are written only by
    // writeCreateBody).
    static KeyValues createBody(const CreateExchangeParams &params);
    static KeyValues matchBody(const CreateExchangeMatchParams &match);
    // The same JSON text as createBody's, with every photo's data URL written
    // into the list after those of `imagesBase64` a piece at a time, so no
    // photo is held whole as text. Gives the reason, to show the user, when a
    // photo could not be read or the text not written.
    static std::optional<QString> writeCreateBody(const CreateExchangeParams &params, QIODevice &out);
    // "data:image/" + the type + ";base64," + the picture in standard padded
    // Base64, written a piece at a time; false when the photo could not be
    // read (an empty file included) or the text not written.
    static bool writePhotoDataUrl(const CreateExchangePhoto &photo, QIODevice &out);
};

} // namespace kiru
