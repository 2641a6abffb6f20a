#pragma once

#include <QString>

class QCalendarWidget;
class QDate;
class QDialog;
class QVBoxLayout;

namespace kiru {

// The frame of a day-picking dialog: the title above `calendar` (set up
// with the range and its first day), then what the caller adds to the
// returned column before `addCalendarDialogButtons` closes it.
QVBoxLayout *calendarDialogColumn(QDialog *dialog, const QString &title, const QString &objectName,
                                  QCalendarWidget *calendar, const QDate &first, const QDate &last,
                                  const QDate &opening);
// OK (named `okName`) and Cancel at the bottom of the column.
void addCalendarDialogButtons(QDialog *dialog, QVBoxLayout *column, const QString &okName);

} // namespace kiru
