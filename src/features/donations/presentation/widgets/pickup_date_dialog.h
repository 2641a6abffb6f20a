#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace kiru {

// Picks the preferred pickup day of a donation: a calendar from today to
// 365 days ahead.
class PickupDateDialog : public QDialog {
    Q_OBJECT
public:
    PickupDateDialog(const QDate &initial, const QDate &today, QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }
    QDate chosen() const;

    static QDate latest(const QDate &today) { return today.addDays(365); }
    // The day the calendar opens on: the initial one, kept within range.
    static QDate openingDate(const QDate &initial, const QDate &today);

private:
    QCalendarWidget *m_calendar;
};

} // namespace kiru
