/*
 * Builds the pickup calendar on the shared calendar dialog helpers; openingDate picks the day it
 * starts on and chosen reads the selected day back from the calendar.
 */
#include "features/donations/presentation/widgets/pickup_date_dialog.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

#include "features/community/presentation/frames/calendar_dialog_frame.h"

namespace kiru {

PickupDateDialog::PickupDateDialog(const QDate &initial, const QDate &today, QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget)
{
    QVBoxLayout *column =
        calendarDialogColumn(this, QStringLiteral("Preferred pickup date"), QStringLiteral("pickupDateDialog"),
                             m_calendar, today, latest(today), openingDate(initial, today));
    m_calendar->setObjectName(QStringLiteral("pickupDateCalendar"));
    addCalendarDialogButtons(this, column, QStringLiteral("pickupDateOk"));
}

QDate PickupDateDialog::openingDate(const QDate &initial, const QDate &today)
{
    if (!initial.isValid())
        return today;
    // An initial day of yesterday opens on today, and one 400 days ahead opens on day 365, the
    // last one allowed.
    return qBound(today, initial, latest(today));
}

QDate PickupDateDialog::chosen() const
{
    return m_calendar->selectedDate();
}

} // namespace kiru

#include "moc_pickup_date_dialog.cpp"
