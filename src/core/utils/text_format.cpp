#include "core/utils/text_format.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/utils/json_parse.h"

namespace kiru {

QString joinFilledParts(std::initializer_list<std::optional<QString>> parts)
{
    QStringList shown;
    for (const std::optional<QString> &part : parts) {
        if (!part)
            continue;
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty())
            shown.append(trimmed);
    }
    return shown.join(QStringLiteral(" \u00B7 "));
}

std::optional<double> typedNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isShownPrice(std::optional<double> price)
{
    // A price too large to be shown exactly is as good as none.
    return price && *price > 0 && exactWholeNumber(*price).has_value();
}

QString formatPriceDisplay(std::optional<double> price, bool isNegotiable)
{
    if (isShownPrice(price))
        return QStringLiteral("ETB ") + QString::number(*exactWholeNumber(*price));
    if (isNegotiable)
        return QStringLiteral("Negotiable");
    return QStringLiteral("Price not set");
}

QString marketplaceSearchHint(int count)
{
    if (count < 1)
        return QStringLiteral("Search books...");
    const qint64 n = count < 10 ? count : (count / 10) * 10;
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return QStringLiteral("Search ") + digits + QStringLiteral("+ books...");
}

bool containsControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

bool containsEthiopic(const QString &text)
{
    // The Ethiopic block lies in the BMP, so a surrogate (half of a pair)
    // can never be part of a match and code units suffice.
    for (const QChar c : text) {
        if (c.unicode() >= 0x1200 && c.unicode() <= 0x137F)
            return true;
    }
    return false;
}

int searchMinChars(const QString &query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return 2;
    return containsEthiopic(trimmed) ? 1 : 2;
}

} // namespace kiru
