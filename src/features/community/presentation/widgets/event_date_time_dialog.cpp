#include "features/community/presentation/widgets/event_date_time_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/theme/text_style.h"

namespace kiru {

EventDateTimeDialog::EventDateTimeDialog(const QString &title, const QDateTime &initial, const QDateTime &now,
                                         QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget), m_time(new QTimeEdit)
{
    setObjectName(QStringLiteral("eventDateTimeDialog"));
    setWindowTitle(title);
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, playfairTitle(18));
    column->addWidget(heading);

    m_calendar->setObjectName(QStringLiteral("eventDateCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Date"));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(earliest(now).date(), latest(now).date());
    m_calendar->setSelectedDate(openingDate(initial, now));
    column->addWidget(m_calendar);

    auto *timeLabel = new QLabel(QStringLiteral("Time"));
    timeLabel->setTextFormat(Qt::PlainText);
    column->addWidget(timeLabel);
    m_time->setObjectName(QStringLiteral("eventTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_time->setTime(QTime(initial.time().hour(), initial.time().minute()));
    timeLabel->setBuddy(m_time);
    column->addWidget(m_time);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("eventDateOk"));
    buttons->button(QDialogButtonBox::Ok)->setProperty("kiruVariant", QStringLiteral("primary"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QDate EventDateTimeDialog::openingDate(const QDateTime &initial, const QDateTime &now)
{
    return qBound(earliest(now).date(), initial.date(), latest(now).date());
}

QDateTime EventDateTimeDialog::chosen() const
{
    const QTime time = m_time->time();
    return QDateTime(m_calendar->selectedDate(), QTime(time.hour(), time.minute()));
}

} // namespace kiru
