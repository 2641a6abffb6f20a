/*
 * Works out which days a publication date may take and lets the user pick one in a modal calendar.
 * PresaleDateRange::from turns a moment into three days, and the dialog just applies them, so the
 * range has to be built first. OK and Cancel end the dialog through accept and reject, and the
 * picked day is then read back from the calendar.
 */
#include "features/presales/presentation/widgets/presale_date_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/spacing.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {

constexpr qint64 kDaySecs = 86400;
constexpr qint64 kLastDay = 1095;
constexpr qint64 kOpeningDay = 30;

} // namespace

PresaleDateRange PresaleDateRange::from(const QDateTime &now, const std::optional<QDate> &chosen)
{
    PresaleDateRange range;
    // The shift is made on the moment and the date is taken from the result, so today itself is
    // already outside the range.
    range.first = now.addSecs(kDaySecs).date();
    range.last = now.addSecs(kLastDay * kDaySecs).date();
    // An earlier choice that has since become today is raised to the first day, and one beyond the
    // last day is lowered to it.
    range.initial = qBound(range.first, chosen.value_or(now.addSecs(kOpeningDay * kDaySecs).date()), range.last);
    return range;
}

PresaleDateDialog::PresaleDateDialog(const PresaleDateRange &range, QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget)
{
    setObjectName(QStringLiteral("presaleDateDialog"));
    setWindowTitle(QStringLiteral("Expected publication date"));
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kLg);
    column->setSpacing(Spacing::kMd);
    auto *heading = new QLabel(QStringLiteral("Expected publication date"));
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, playfairTitle(18));
    column->addWidget(heading);

    m_calendar->setObjectName(QStringLiteral("presaleDateCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Expected publication date"));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(range.first, range.last);
    m_calendar->setSelectedDate(range.initial);
    column->addWidget(m_calendar);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("presaleDateOk"));
    buttons->button(QDialogButtonBox::Ok)->setProperty("kiruVariant", QStringLiteral("primary"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// Reads the calendar's current selection, which is also there after Cancel, so the dialog's result
// has to be looked at first.
QDate PresaleDateDialog::chosen() const
{
    return m_calendar->selectedDate();
}

} // namespace kiru

#include "moc_presale_date_dialog.cpp"
