/*
 * Checks typed text and answers with the message to show, or with nothing when the text passes.
 * The number checks share one order: trim, settle the blank case, parse, then test the range, so
 * the range tests can rely on a parsed value. No state is kept between calls.
 */
#include "core/widgets/forms/form_validators.h"

#include <limits>

#include "core/utils/money.h"
#include "core/utils/text_format.h"

namespace kiru {

namespace {

// Nothing unless the whole text is a base-10 integer that fits 64 bits, so "12.5" and "12a" both
// fail.
std::optional<qlonglong> wholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qlonglong>(value) : std::nullopt;
}

} // namespace

std::optional<QString> FormValidators::phone(const QString &text, bool required)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (required)
            return QStringLiteral("Phone number is required");
        return std::nullopt;
    }
    qsizetype digits = 0;
    for (const QChar c : trimmed) {
        // Counts ASCII digits only: "+40 712 3456" holds nine and passes, "+40 712 345" holds
        // eight and fails.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
    }
    if (digits < 9)
        return QStringLiteral("Enter a valid phone number");
    return std::nullopt;
}

std::optional<QString> FormValidators::year(const QString &text, int currentYear)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<qlonglong> value = wholeNumber(trimmed);
    if (!value)
        return QStringLiteral("Enter a 4-digit year");
    // With 2024 as the current year, 2025 passes and 2026 does not. 999 is a whole number, so it
    // gets the range message rather than the one about four digits.
    const int latest = currentYear + 1;
    if (*value < 1000 || *value > latest)
        return QStringLiteral("Year must be between 1000 and %1").arg(latest);
    return std::nullopt;
}

std::optional<QString> FormValidators::price(const QString &text, bool mustBePositive)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (mustBePositive)
            return QStringLiteral("Enter an amount");
        return std::nullopt;
    }
    // Infinity and NaN parse as numbers but are no amount anyone can pay.
    const std::optional<double> value = typedNumber(trimmed);
    if (!value)
        return QStringLiteral("Enter a valid number");
    // The sign is tested before the cents, so -0.001 is reported as negative and not as zero.
    if (*value < 0)
        return QStringLiteral("Cannot be negative");
    if (!moneyWithinLimit(*value))
        return moneyTooLargeMessage();
    // Compared in cents: 0.001 is sent as 0.0, which is no payment.
    if (mustBePositive && moneyCents(*value) == 0)
        return QStringLiteral("Must be greater than 0");
    return std::nullopt;
}

std::optional<QString> FormValidators::positiveInt(const QString &text, const QString &label, bool req)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (req)
            return label + QStringLiteral(" is required");
        return std::nullopt;
    }
    const std::optional<qlonglong> value = wholeNumber(trimmed);
    // Text that does not parse, 0 and negative numbers share this message. So does a number too
    // long for 64 bits, while 2147483648 parses and gets the message that names the maximum.
    if (!value || *value < 1)
        return QStringLiteral("Enter a valid ") + label;
    // Forms read the number as an int: what passes here must fit one.
    if (*value > std::numeric_limits<int>::max())
        return QStringLiteral("Enter a valid %1 (at most %2)").arg(label).arg(std::numeric_limits<int>::max());
    return std::nullopt;
}

std::optional<QString> FormValidators::required(const QString &text, const QString &label)
{
    if (text.trimmed().isEmpty())
        return label + QStringLiteral(" is required");
    return std::nullopt;
}

} // namespace kiru
