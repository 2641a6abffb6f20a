/*
 * Reads a catalogue row on demand: the entity keeps the raw JSON object, and each accessor looks
 * up its keys when called. Rows of different lists can therefore share one type, with an accessor
 * returning nothing where a row lacks the key. The helpers at the top settle how loosely typed
 * numbers, flags and texts are read.
 */
#include "features/catalog/domain/entities/catalog_item_entity.h"

#include <cmath>

#include "core/utils/json_parse.h"
#include "core/utils/text_format.h"

namespace kiru {

std::optional<double> catalogNumber(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    // A JSON number is returned as it is. Text is trimmed and parsed: " 150.50 " gives 150.5,
    // while "abc", "1,250" and "inf" give nothing.
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double parsed = asText(value).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

bool catalogFlagIsSet(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // The number 1 counts as set besides the JSON true; the text "1" and other numbers do not.
    return value.isDouble() && value.toDouble() == 1.0;
}

std::optional<QString> catalogTextOf(const QJsonObject &row, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority, and an empty text still ends the search.
    for (const char *key : keys) {
        const QJsonValue value = row.value(QLatin1String(key));
        if (!value.isNull() && !value.isUndefined())
            return asText(value);
    }
    return std::nullopt;
}

QJsonValue CatalogItemEntity::price() const
{
    // The value is returned unparsed. A `price` of 0 is not null, so it wins over `presale_price`
    // and `hasPrice` is then false.
    for (const char *key : {"price", "presale_price"}) {
        QJsonValue value = raw.value(QLatin1String(key));
        if (!value.isNull() && !value.isUndefined())
            return value;
    }
    return QJsonValue(QJsonValue::Null);
}

QJsonValue CatalogItemEntity::maxPrice() const
{
    const QJsonValue value = raw.value(QLatin1String("max_price"));
    // A missing key is turned into null, so callers meet one form of "no value".
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

bool CatalogItemEntity::hasPrice() const
{
    return catalogNumber(price()).value_or(0) > 0;
}

QString CatalogItemEntity::priceLabel() const
{
    return formatPriceDisplay(catalogNumber(price()), isNegotiable());
}

std::optional<QString> CatalogItemEntity::maxPriceLabel() const
{
    const std::optional<double> value = catalogNumber(maxPrice());
    if (!value || *value <= 0)
        return std::nullopt;
    // An amount without an exact whole number gets no label rather than a rounded one; 500 gives
    // "Max ETB 500".
    const std::optional<qint64> whole = exactWholeNumber(*value);
    if (!whole)
        return std::nullopt;
    return QStringLiteral("Max ETB ") + QString::number(*whole);
}

bool CatalogItemEntity::isNegotiable() const
{
    return catalogFlagIsSet(raw.value(QLatin1String("is_negotiable")));
}

bool CatalogItemEntity::isRare() const
{
    return catalogFlagIsSet(raw.value(QLatin1String("is_rare")));
}

std::optional<QString> CatalogItemEntity::category() const
{
    return catalogTextOf(raw, {"category"});
}

std::optional<QString> CatalogItemEntity::language() const
{
    return catalogTextOf(raw, {"language"});
}

std::optional<QString> CatalogItemEntity::status() const
{
    return catalogTextOf(raw, {"status"});
}

std::optional<QString> CatalogItemEntity::edition() const
{
    return catalogTextOf(raw, {"edition"});
}

std::optional<QString> CatalogItemEntity::buyerName() const
{
    return catalogTextOf(raw, {"buyer_name"});
}

std::optional<QString> CatalogItemEntity::locationCity() const
{
    return catalogTextOf(raw, {"location_city"});
}

std::optional<QString> CatalogItemEntity::locationArea() const
{
    return catalogTextOf(raw, {"location_area"});
}

std::optional<QString> CatalogItemEntity::version() const
{
    // Falls back to `version`, whereas `edition()` reads the `edition` key alone.
    return catalogTextOf(raw, {"edition", "version"});
}

std::optional<QString> CatalogItemEntity::city() const
{
    // Accepts either key, with `city` first; `locationCity()` reads only the second.
    return catalogTextOf(raw, {"city", "location_city"});
}

std::optional<QString> CatalogItemEntity::conditionPreference() const
{
    return catalogTextOf(raw, {"condition_preference", "condition"});
}

std::optional<QString> CatalogItemEntity::authorName() const
{
    return catalogTextOf(raw, {"author_credit", "author_name"});
}

std::optional<QString> CatalogItemEntity::verifiedBadge() const
{
    return asVerificationBadge(raw);
}

std::optional<QString> CatalogItemEntity::coverUrl() const
{
    // This is the key `parseCatalogItem` fills, so an entity built another way has a cover only if
    // its row already held one.
    return catalogTextOf(raw, {"coverUrl"});
}

std::optional<int> CatalogItemEntity::resourceId() const
{
    return asInt(raw.value(QLatin1String("resource_id")));
}

} // namespace kiru
