#pragma once

#include <QLocale>
#include <QString>

namespace kiru {

// An amount without decimals, as the owner's cards show rates, deposits,
// fees and refunds.
inline QString rentalWholeAmount(double amount)
{
    return QString::number(amount, 'f', 0);
}

// The shortest decimal text that reads back as the same amount ("500",
// "12.5"), so a form filled with it sends the stored amount unchanged.
inline QString rentalExactAmount(double amount)
{
    return QString::number(amount, 'f', QLocale::FloatingPointShortest);
}

} // namespace kiru
