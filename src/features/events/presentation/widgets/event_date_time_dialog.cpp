/*
 * Builds a calendar dialog with a time editor beneath it and joins the two values on request. The
 * constructor takes the calendar's limits and opening day from the static range functions,
 * reckoned from the same `now`. chosen() reads both widgets when called, so no separate copy of
 * the choice has to be kept in step.
 */
#include "features/events/presentation/widgets/event_date_time_dialog.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/widgets/forms/wheel_guard.h"
#include "features/community/presentation/frames/calendar_dialog_frame.h"

namespace kiru {

EventDateTimeDialog::EventDateTimeDialog(const QString &title, const QDateTime &initial, const QDateTime &now,
                                         QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget), m_time(new QTimeEdit)
{
    QVBoxLayout *column = calendarDialogColumn(this, title, QStringLiteral("eventDateTimeDialog"), m_calendar,
                                               earliest(now).date(), latest(now).date(), openingDate(initial, now));
    m_calendar->setObjectName(QStringLiteral("eventDateCalendar"));

    auto *timeLabel = new QLabel(QStringLiteral("Time"));
    timeLabel->setTextFormat(Qt::PlainText);
    column->addWidget(timeLabel);
    m_time->setObjectName(QStringLiteral("eventTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    acceptWheelOnlyWithFocus(m_time);
    // Seconds are dropped because the editor shows none: 14:35:48 opens as 14:35.
    m_time->setTime(QTime(initial.time().hour(), initial.time().minute()));
    timeLabel->setBuddy(m_time);
    column->addWidget(m_time);

    addCalendarDialogButtons(this, column, QStringLiteral("eventDateOk"));
}

QDate EventDateTimeDialog::openingDate(const QDateTime &initial, const QDateTime &now)
{
    // An initial date five days before `now` opens on the date of earliest(now).
    return qBound(earliest(now).date(), initial.date(), latest(now).date());
}

QDateTime EventDateTimeDialog::chosen() const
{
    const QTime time = m_time->time();
    return QDateTime(m_calendar->selectedDate(), QTime(time.hour(), time.minute()));
}

} // namespace kiru

#include "moc_event_date_time_dialog.cpp"
