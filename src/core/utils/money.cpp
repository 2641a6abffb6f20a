/*
 * Reduces every amount to a whole number of cents and answers from that integer. moneyCents is the
 * gate that rejects what is not finite or out of range. The comparisons go through clampedCents,
 * which always has an answer, so they never fail.
 */
#include "core/utils/money.h"

#include <cmath>

namespace kiru {

namespace {

// amount x 100 of a value written with two decimals lands a hair below or
// above the half cent (500.035 x 100 is 50003.49999999999), so a millionth of
// a cent is added in the amount's direction before rounding.
constexpr double kCentNudge = 1e-6;

// NaN counts as zero and is tested first, since "amount > 0" is false for it and it would end up
// as the lowest value. Amounts past the limit land one cent beyond it, above or below every
// accepted amount.
qint64 clampedCents(double amount)
{
    if (std::isnan(amount))
        return 0;
    if (std::optional<qint64> cents = moneyCents(amount))
        return *cents;
    return amount > 0 ? kMaxMoneyCents + 1 : -kMaxMoneyCents - 1;
}

} // namespace

std::optional<qint64> moneyCents(double amount)
{
    if (!std::isfinite(amount))
        return std::nullopt;
    const double scaled = amount * 100.0;
    // Checked before llround, whose result is unspecified when the value does not fit the integer.
    if (std::abs(scaled) > static_cast<double>(kMaxMoneyCents) + 0.5)
        return std::nullopt;
    const qint64 cents = std::llround(scaled + std::copysign(kCentNudge, scaled));
    if (cents > kMaxMoneyCents || cents < -kMaxMoneyCents)
        return std::nullopt;
    return cents;
}

double roundedToCents(double amount)
{
    const std::optional<qint64> cents = moneyCents(amount);
    return cents ? static_cast<double>(*cents) / 100.0 : amount;
}

double moneyFlooredToCents(double amount)
{
    if (!moneyWithinLimit(amount))
        return amount;
    return std::floor(amount * 100.0 + kCentNudge) / 100.0;
}

bool moneyWithinLimit(double amount)
{
    return moneyCents(amount).has_value();
}

bool moneyCovers(double available, double due)
{
    return clampedCents(available) >= clampedCents(due);
}

bool moneyExceeds(double amount, double maximum)
{
    return clampedCents(amount) > clampedCents(maximum);
}

QString moneyDecimalText(double amount)
{
    const std::optional<qint64> cents = moneyCents(amount);
    if (!cents)
        return {};
    // The sign is written apart because -5 / 100 is 0 and would lose it: -0.05 gives "-0.05". Only
    // one zero is dropped below, so 500 stays "500.0".
    const qint64 magnitude = *cents < 0 ? -*cents : *cents;
    QString text = (*cents < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
                   QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString moneyTooLargeMessage()
{
    return QStringLiteral("Amount is too large");
}

} // namespace kiru
