/*
 * Checks the lenient JSON readers against each other and against plain arithmetic: one value is
 * read in several ways, and a disagreement ends in require, which aborts the process.
 * checkEveryField walks a nested value and hands each node it reaches to checkFieldReaders.
 * Neither keeps state between calls.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

#include "core/utils/json_parse.h"
#include "core/utils/text_format.h"
#include "fuzz_support.h"

namespace kiru::fuzz {

// What the lenient readers promise for any one JSON value.
inline void checkFieldReaders(const QJsonValue &value)
{
    const QString shown = asText(value);
    const std::optional<double> number = asNum(value);
    const std::optional<int> whole = asInt(value);
    // The range is tested after truncation: 2147483647.9 fits, as it becomes 2147483647, while
    // 2147483648 does not. The cast below relies on this, since casting a double outside the range
    // is undefined.
    const bool fitsInt = number && std::isfinite(*number) && std::trunc(*number) >= std::numeric_limits<int>::min() &&
                         std::trunc(*number) <= std::numeric_limits<int>::max();
    require(whole.has_value() == fitsInt, "asInt has a value exactly when the number fits an int", shown);
    if (whole)
        require(*whole == static_cast<int>(std::trunc(*number)), "asInt truncates toward zero", shown);
    require(asIntOr(value, 5) == whole.value_or(5), "asIntOr falls back only without a value", shown);
    require(asDouble(value) == number, "asDouble reads as asNum", shown);

    if (number) {
        if (const std::optional<qint64> exact = exactWholeNumber(*number)) {
            // Up to 2^53 each whole number has its own double; 2^53 + 1 already rounds to 2^53.
            require(std::abs(static_cast<double>(*exact)) <= 9007199254740992.0, "exact whole numbers stay within 2^53",
                    shown);
            // Half a unit of tolerance accepts either way of rounding a tie: 2.5 may give 2 or 3.
            require(std::abs(static_cast<double>(*exact) - *number) <= 0.5, "exact whole number is the rounded one",
                    shown);
        }
        for (const bool negotiable : {false, true}) {
            const QString price = formatPriceDisplay(*number, negotiable);
            if (price.startsWith(QLatin1String("ETB "))) {
                bool ok = false;
                // Printing the amount again and comparing rejects forms that toLongLong accepts
                // but a price must not show, such as "+7" or "007".
                const qlonglong amount = price.mid(4).toLongLong(&ok);
                require(ok && amount >= 0 && QString::number(amount) == price.mid(4), "a price shows plain digits",
                        price);
                require(std::abs(static_cast<double>(amount) - *number) <= 0.5, "a price shows the rounded number",
                        shown + QLatin1String(" -> ") + price);
            } else {
                require(price == (negotiable ? QLatin1String("Negotiable") : QLatin1String("Price not set")),
                        "no number reads as the fallback", price);
            }
        }
    }
    // The result is dropped: the call only has to return for any kind of value.
    asBool(value);
    require(asTextOrNull(value).has_value() == !(value.isNull() || value.isUndefined()),
            "asTextOrNull is absent only for null", shown);
    const QString decoded = decodeHtmlEntities(shown);
    require(decoded.size() <= shown.size(), "decoding entities never lengthens a text", shown);
    if (value.isObject()) {
        const std::optional<QString> badge = asVerificationBadge(value.toObject());
        require(!badge || *badge == QLatin1String("author") || *badge == QLatin1String("bookstore"),
                "a verification badge is author or bookstore", shown);
    }
}

// Every value of an object (and of the objects and arrays inside it, to a
// few levels).
inline void checkEveryField(const QJsonValue &value, int depth = 0)
{
    checkFieldReaders(value);
    // The value itself is checked before this test, so nodes at depth 4 are still read but not
    // opened.
    if (depth >= 4)
        return;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            checkEveryField(it.value(), depth + 1);
    } else if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            checkEveryField(item, depth + 1);
    }
}

} // namespace kiru::fuzz
