#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kiru {

// Money is handled in whole cents: two amounts are compared only after each
// was rounded to cents, since 99.9 x 3 as a double is 299.70000000000005 and
// must still be covered by a balance of 299.70.

// The largest amount a form accepts and the web service is sent (just under
// a trillion birr): far above any real payment, and every cent of it is
// exact as a double.
inline constexpr qint64 kMaxMoneyCents = 99'999'999'999'999;

// The amount in whole cents, halves away from zero; nothing for a value that
// is not finite or lies beyond kMaxMoneyCents either way.
std::optional<qint64> moneyCents(double amount);

// The amount rounded to cents (an amount beyond the limit stays as it is).
double roundedToCents(double amount);

// The largest whole-cent amount that does not exceed the amount: a maximum
// offered to the user is shown and filled in this way, so what the user
// takes the web service accepts (half of 1000.07 is 500.03, not 500.04). A
// hair of sum noise under a whole cent (0.7 - 0.1 is 0.6999999999999998)
// still counts as that cent. An amount beyond the limit stays as it is.
double moneyFlooredToCents(double amount);

// Whether the amount lies within what a form accepts (not finite: no).
bool moneyWithinLimit(double amount);

// Comparisons by cents. A value beyond the limit compares as the limit, so a
// balance of 1e300 still covers everything and a due of 1e300 is never met.
bool moneyCovers(double available, double due);
bool moneyExceeds(double amount, double maximum);
inline bool moneyAtLeast(double amount, double minimum)
{
    return moneyCovers(amount, minimum);
}

// The amount as plain decimal text for the web service: rounded to cents,
// never in exponent form, at least one digit after the point ("500.0",
// "12.5", "99.99"). Empty for an amount beyond the limit.
QString moneyDecimalText(double amount);

// The message of a form that was given an amount beyond the limit.
QString moneyTooLargeMessage();

} // namespace kiru
