/*
 * Builds the shared parts of a modal dialog that picks a day. One function installs a column on
 * the dialog and puts a heading and the caller's calendar in it; the other ends that column with
 * the buttons. Widgets the caller adds between the two calls land between calendar and buttons.
 */
#include "features/community/presentation/frames/calendar_dialog_frame.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/text_style.h"

namespace kiru {

QVBoxLayout *calendarDialogColumn(QDialog *dialog, const QString &title, const QString &objectName,
                                  QCalendarWidget *calendar, const QDate &first, const QDate &last,
                                  const QDate &opening)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    // Becomes the dialog's own layout, so the dialog must not have one yet; widgets added to it
    // become the dialog's children.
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
    // Set after the range, which bounds it: with 1 to 30 June, an opening day of 5 July becomes 30
    // June.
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
