/*
 * Reads date texts of the web service and writes dates as fixed English labels. Every label
 * function returns early for an invalid date, and the month lookup relies on that.
 */
#include "core/utils/server_dates.h"

#include <array>

namespace kiru {

QDateTime parseServerDateTime(const QString &text)
{
    QString iso = text.trimmed();
    if (iso.isEmpty())
        return {};
    const qsizetype blank = iso.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        iso[blank] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // The second attempt covers texts that the format with milliseconds did not accept.
    if (!parsed.isValid())
        parsed = QDateTime::fromString(iso, Qt::ISODate);
    return parsed;
}

namespace {

// Fixed English names: the system locale must not change the labels.
QLatin1String serverDateMonthName(const QDate &date)
{
    static const std::array<const char *, 12> kServerDateMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Needs a valid date: month() is 0 for an invalid one, and the index would fall outside the
    // table.
    return QLatin1String(kServerDateMonths[static_cast<size_t>(date.month() - 1)]);
}

} // namespace

QString shortMonthDayLabel(const QDate &date)
{
    if (!date.isValid())
        return {};
    return serverDateMonthName(date) + QLatin1Char(' ') + QString::number(date.day());
}

QString monthYearLabel(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Padding keeps the year at four digits, so 800 is shown as "0800".
    return serverDateMonthName(date) + QLatin1Char(' ') +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString shortDateTimeLabel(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    // Hours 0 and 12 both leave 0 and are shown as 12: 0:05 is "12:05 AM", 12:05 is "12:05 PM" and
    // 18:05 is "6:05 PM".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return shortMonthDayLabel(dateTime.date()) + QStringLiteral(", ") + QString::number(dateTime.date().year()) +
           QStringLiteral(" · ") + QString::number(hour12) + QLatin1Char(':') +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) +
           (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

} // namespace kiru
