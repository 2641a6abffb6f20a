#pragma once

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

    // The JSON object of a new swap, keys in the web service's order. The
    // photos' data URLs are shared with the params, not copied: the JSON
    // writer copies each once into the one body.
    static KeyValues createBody(const CreateExchangeParams &params);
    static KeyValues matchBody(const CreateExchangeMatchParams &match);
};

} // namespace kiru
