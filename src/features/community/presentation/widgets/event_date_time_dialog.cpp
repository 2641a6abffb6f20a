/*
 * Builds a modal picker for an event's day and time, and holds two free helpers that lay out the
 * frame of a calendar dialog. Widgets land in the column in call order, so the constructor calls
 * `calendarDialogColumn` first, then adds the time row, then closes with
 * `addCalendarDialogButtons`. `now` is used during construction to fix the calendar's range;
 * afterwards `chosen` reads the two editors as they stand.
 */
#include "features/community/presentation/widgets/event_date_time_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/theme/text_style.h"
#include "core/widgets/forms/wheel_guard.h"

namespace kiru {

EventDateTimeDialog::EventDateTimeDialog(const QString &title, const QDateTime &initial, const QDateTime &now,
                                         QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget), m_time(new QTimeEdit)
{
    // Both editors are made without a parent; adding them to the dialog's column gives them one,
    // so the dialog deletes them. With `now` at 10 May 15:00 the first selectable day is 9 May.
    QVBoxLayout *column = calendarDialogColumn(this, title, QStringLiteral("eventDateTimeDialog"), m_calendar,
                                               earliest(now).date(), latest(now).date(), openingDate(initial, now));
    m_calendar->setObjectName(QStringLiteral("eventDateCalendar"));

    auto *timeLabel = new QLabel(QStringLiteral("Time"));
    timeLabel->setTextFormat(Qt::PlainText);
    column->addWidget(timeLabel);
    m_time->setObjectName(QStringLiteral("eventTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    acceptWheelOnlyWithFocus(m_time);
    // Drops the seconds, which the HH:mm format would hide from the user. An invalid `initial`
    // yields an invalid QTime, which setTime ignores, so the editor stays at midnight.
    m_time->setTime(QTime(initial.time().hour(), initial.time().minute()));
    timeLabel->setBuddy(m_time);
    column->addWidget(m_time);

    addCalendarDialogButtons(this, column, QStringLiteral("eventDateOk"));
}

// Clamps by day, not by moment: with `now` on 10 May, an `initial` of 1 May opens on 9 May.
QDate EventDateTimeDialog::openingDate(const QDateTime &initial, const QDateTime &now)
{
    return qBound(earliest(now).date(), initial.date(), latest(now).date());
}

// Cancel does not reset the editors, so a caller must check the dialog's result before using this
// value.
QDateTime EventDateTimeDialog::chosen() const
{
    const QTime time = m_time->time();
    return QDateTime(m_calendar->selectedDate(), QTime(time.hour(), time.minute()));
}

QVBoxLayout *calendarDialogColumn(QDialog *dialog, const QString &title, const QString &objectName,
                                  QCalendarWidget *calendar, const QDate &first, const QDate &last,
                                  const QDate &opening)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    // Constructing the layout on the dialog installs it there, so the dialog must not have a
    // layout yet.
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, playfairTitle(18));
    column->addWidget(heading);
    calendar->setAccessibleName(QStringLiteral("Date"));
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(opening);
    column->addWidget(calendar);
    return column;
}

void addCalendarDialogButtons(QDialog *dialog, QVBoxLayout *column, const QString &okName)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(okName);
    buttons->button(QDialogButtonBox::Ok)->setProperty("kiruVariant", QStringLiteral("primary"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);
}

} // namespace kiru

#include "moc_event_date_time_dialog.cpp"
