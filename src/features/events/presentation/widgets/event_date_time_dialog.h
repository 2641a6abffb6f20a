#pragma once

#include <QDateTime>
#include <QDialog>

class QCalendarWidget;
class QTimeEdit;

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

} // namespace kiru
