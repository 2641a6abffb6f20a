#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kiru {

// A date-time text of the web service: trimmed, its first blank read as the
// "T" of ISO 8601 ("2026-05-01 18:00" is "2026-05-01T18:00"), local time when
// it names no zone. Invalid for a blank text or one that does not parse.
QDateTime parseServerDateTime(const QString &text);

// "Dec 1": the English three-letter month and the day without a leading zero,
// the same for every user. Empty for an invalid date.
QString shortMonthDayLabel(const QDate &date);

// "Mar 5, 2025 · 6:05 PM": month, day, year and the time on a 12-hour
// clock, in fixed English. Empty for an invalid date-time.
QString shortDateTimeLabel(const QDateTime &dateTime);
// "May 2023": the English three-letter month and the four-digit year, the
// same for every user. Empty for an invalid date.
QString monthYearLabel(const QDate &date);

} // namespace kiru
