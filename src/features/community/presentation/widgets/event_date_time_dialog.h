#pragma once

#include <QDateTime>
#include <QDialog>

class QCalendarWidget;
class QTimeEdit;
class QVBoxLayout;

namespace kiru {

// Picks a day and a time for an event: a calendar limited to the days an
// event may take (from 24 hours ago to 1095 days ahead) and a time editor.
class EventDateTimeDialog : public QDialog {
    Q_OBJECT
public:
    EventDateTimeDialog(const QString &title, const QDateTime &initial, const QDateTime &now,
                        QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }
    QTimeEdit *timeEdit() const { return m_time; }
    // The chosen day at the chosen hour and minute, seconds 0, local time.
    QDateTime chosen() const;

    // The first and last moments an event may be set to.
    static QDateTime earliest(const QDateTime &now) { return now.addSecs(qint64(-24) * 3600); }
    static QDateTime latest(const QDateTime &now) { return now.addSecs(qint64(1095) * 24 * 3600); }
    // The date the calendar opens on: the initial one, kept within range.
    static QDate openingDate(const QDateTime &initial, const QDateTime &now);

private:
    QCalendarWidget *m_calendar;
    QTimeEdit *m_time;
};

// The frame of a day-picking dialog: the title above `calendar` (set up
// with the range and its first day), then what the caller adds to the
// returned column before `addCalendarDialogButtons` closes it.
QVBoxLayout *calendarDialogColumn(QDialog *dialog, const QString &title, const QString &objectName,
                                  QCalendarWidget *calendar, const QDate &first, const QDate &last,
                                  const QDate &opening);
// OK (named `okName`) and Cancel at the bottom of the column.
void addCalendarDialogButtons(QDialog *dialog, QVBoxLayout *column, const QString &okName);

} // namespace kiru
