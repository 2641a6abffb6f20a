/*
 * Turns optional or typed values into display text and checks what users type. Prices and the
 * search hint end in plain digits built without the system locale, and groupedNumber does the
 * comma grouping for the hint as well.
 */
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
    // The price is tested first, so a negotiable item with a showable price still shows the
    // number.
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
    // Rounded down to tens so that the "+" stays true: 1234 becomes "1,230+", while 7 is kept as
    // "7+".
    const qint64 n = count < 10 ? count : (count / 10) * 10;
    return QStringLiteral("Search ") + groupedNumber(double(n), 0) + QStringLiteral("+ books...");
}

QString groupedNumber(double value, int maxDecimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // 'f' never uses the locale; the fixed form is then grouped by hand.
    QString text = QString::number(value, 'f', std::clamp(maxDecimals, 0, 9));
    // Zeros are cut only behind a decimal point; otherwise 1250 would shrink to 125.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative such as -0.0001 with three decimals is "-0.000", then "-0" after the
    // trimming.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = text.size();
    // Goes from right to left, so an inserted comma does not shift the places still to come:
    // 1234567 becomes "1234,567", then "1,234,567". Stopping at the sign keeps "-123" from
    // becoming "-,123".
    for (qsizetype i = point - 3; i > sign; i -= 3)
        text.insert(i, QLatin1Char(','));
    return text;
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
