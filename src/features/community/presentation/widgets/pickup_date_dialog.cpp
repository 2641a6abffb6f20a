/*
 * Builds a modal picker for a single day between `today` and `latest(today)`. The caller supplies
 * `today`, and the same value sets both the calendar's range and its opening day, so the two
 * agree. The result is read with `chosen` once the dialog has closed.
 */
#include "features/community/presentation/widgets/pickup_date_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/text_style.h"

namespace kiru {

PickupDateDialog::PickupDateDialog(const QDate &initial, const QDate &today, QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget)
{
    const QString title = QStringLiteral("Preferred pickup date");
    setObjectName(QStringLiteral("pickupDateDialog"));
    setWindowTitle(title);
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, playfairTitle(18));
    column->addWidget(heading);

    m_calendar->setObjectName(QStringLiteral("pickupDateCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Date"));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(today, latest(today));
    // The opening day is clamped to the range set just above, so an old preferred date cannot
    // select a day outside it.
    m_calendar->setSelectedDate(openingDate(initial, today));
    column->addWidget(m_calendar);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("pickupDateOk"));
    buttons->button(QDialogButtonBox::Ok)->setProperty("kiruVariant", QStringLiteral("primary"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// No valid date, or one before today, opens on today; one past the limit opens on `latest(today)`;
// a date between them is kept.
QDate PickupDateDialog::openingDate(const QDate &initial, const QDate &today)
{
    if (!initial.isValid())
        return today;
    return qBound(today, initial, latest(today));
}

// Returns the calendar's current selection even after Cancel, so the caller has to look at the
// dialog's result first.
QDate PickupDateDialog::chosen() const
{
    return m_calendar->selectedDate();
}

} // namespace kiru
