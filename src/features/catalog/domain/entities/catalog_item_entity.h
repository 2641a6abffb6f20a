#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace kiru {

// One row of any catalogue list, kept as the web service sent it (plus the
// resolved `coverUrl`); everything else is read from the map on demand, so
// other pages can read keys this record does not know.
struct CatalogItemEntity {
    QJsonObject raw;

    // `price`, else `presale_price`; null when neither is set.
    QJsonValue price() const;
    QJsonValue maxPrice() const;
    bool hasPrice() const;
    QString priceLabel() const;
    // "Max ETB 1500" for a `max_price` above 0 (rounded to a whole birr).
    std::optional<QString> maxPriceLabel() const;
    bool isNegotiable() const;
    bool isRare() const;

    std::optional<QString> category() const;
    std::optional<QString> language() const;
    std::optional<QString> status() const;
    std::optional<QString> edition() const;
    std::optional<QString> buyerName() const;
    std::optional<QString> locationCity() const;
    std::optional<QString> locationArea() const;
    // `edition`, else `version`.
    std::optional<QString> version() const;
    // `city`, else `location_city`.
    std::optional<QString> city() const;
    // `condition_preference`, else `condition`.
    std::optional<QString> conditionPreference() const;
    // `author_credit`, else `author_name`.
    std::optional<QString> authorName() const;
    std::optional<QString> verifiedBadge() const;
    std::optional<QString> coverUrl() const;
    std::optional<int> resourceId() const;

    bool operator==(const CatalogItemEntity &) const = default;
};

// A catalogue number: a JSON number as it is, anything else read as the
// decimal its text spells; null (and unreadable text) is none.
std::optional<double> catalogNumber(const QJsonValue &value);
// The flag rule of catalogue rows: the JSON true or the number 1, nothing else
// (not "1", not "yes", not 2).
bool catalogFlagIsSet(const QJsonValue &value);
// The value of the first key whose value is not null (an absent key reads as
// null), as text; none when every one is null. An empty text is a value.
std::optional<QString> catalogTextOf(const QJsonObject &row, std::initializer_list<const char *> keys);

} // namespace kiru
