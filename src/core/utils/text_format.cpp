#include "core/utils/text_format.h"

#include <cmath>

namespace kiru {

std::optional<double> typedNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatPriceDisplay(std::optional<double> price, bool isNegotiable)
{
    if (price && *price > 0 && std::isfinite(*price))
        return QStringLiteral("ETB ") + QString::number(static_cast<qint64>(std::round(*price)));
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
